// The Linux flavour's Trash, checked with trash-cli, a real freedesktop.org
// client: what the program moves must be listed and restorable there.
#include "platform/LinuxPlatform.h"

#include "RawFiles.h"
#include "support/TempHome.h"
#include "support/TrashCli.h"
#include "support/TreeBuilder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>

namespace {

// The raw bytes that the system calls and trash records work with, so a comparison is made on what
// the disk holds and not on decoded text.
QByteArray bytes(const QString &path) {
    return QFile::encodeName(path);
}

// Written in the format of a record's DeletionDate. All fields have a fixed width and run from
// year to second, so comparing two such values as bytes orders them in time. The C locale keeps
// the digits ASCII whatever the user's settings are.
QByteArray localNow() {
    return QLocale::c()
        .toString(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"))
        .toLatin1();
}

// The value of `key` in a .trashinfo record (the text after "key=").
QByteArray recordValue(const QByteArray &record, const QByteArray &key) {
    // The '=' is part of the prefix, so "Path" does not match a line such as "Paths=x". The first
    // match wins, and a record without the key gives an empty value.
    for (const QByteArray &line : record.split('\n')) {
        if (line.startsWith(QByteArray(key + '=')))
            return line.mid(key.size() + 1);
    }
    return {};
}

// The records in a trash folder's info/ whose Path= names `recordedPath`
// (raw bytes, after percent-decoding).
QList<QByteArray> recordsFor(const QByteArray &trash, const QByteArray &recordedPath) {
    QList<QByteArray> names;
    for (const QByteArray &name : RawFiles::entries(trash + "/info")) {
        const QByteArray record = RawFiles::read(trash + "/info/" + name);
        // Decoding the record, rather than encoding the wanted path, lets a lookup succeed
        // whichever characters the program chose to escape; the escaping has a test of its own.
        // The names returned keep their ".trashinfo" ending, which callers must cut off to reach
        // the matching entry in files/.
        if (QByteArray::fromPercentEncoding(recordValue(record, "Path")) == recordedPath)
            names.append(name);
    }
    return names;
}

// googletest builds a new fixture for each test, so no test sees another's home. The home is
// declared ahead of the platform and is therefore made first and destroyed last.
class LinuxTrashTest : public ::testing::Test {
protected:
    // The default place, spelled out without looking at XDG_DATA_HOME. That lets the test which
    // sets the variable assert that nothing was made here.
    QByteArray homeTrash() const { return bytes(home / QStringLiteral(".local/share/Trash")); }

    TempHome home;
    LinuxPlatform platform;
};

} // namespace

TEST_F(LinuxTrashTest, MovesAFolderIntoAFreshHomeTrashThatTrashCliListsAndRestores) {
    // Without this the mode checks further down would prove nothing: they are about folders that
    // the move itself has to create.
    ASSERT_FALSE(RawFiles::exists(bytes(home / QStringLiteral(".local"))));
    TreeBuilder tree(home / QStringLiteral("Library/Caches"));
    tree.file(QStringLiteral("App Cache/data"), 100);
    tree.file(QStringLiteral("App Cache/nested/.hidden"), 10);
    const QByteArray item = bytes(tree.path(QStringLiteral("App Cache")));
    const QByteArray before = RawFiles::describe(item);
    // The record's date must fall between two readings of the clock taken around the move. Both
    // have whole seconds, like the record, so a move within a single second gives three equal
    // values, and the comparisons have to accept equality.
    const QByteArray earliest = localNow();

    const Outcome outcome = platform.moveToTrash(tree.path(QStringLiteral("App Cache")));

    const QByteArray latest = localNow();
    ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();
    EXPECT_FALSE(RawFiles::exists(item));
    EXPECT_EQ(RawFiles::describe(homeTrash() + "/files/App Cache"), before);
    ASSERT_EQ(RawFiles::entries(homeTrash() + "/info"), QList<QByteArray>{"App Cache.trashinfo"});
    const QByteArray record = RawFiles::read(homeTrash() + "/info/App Cache.trashinfo");
    const QByteArray date = recordValue(record, "DeletionDate");
    // The whole record is compared, so an extra line, another order or a missing final newline
    // fails. The date is read from the record and put back in, because only its value varies; the
    // two range checks then judge it. A missing date would be empty, which sorts before `earliest`
    // and fails there.
    EXPECT_EQ(record, "[Trash Info]\nPath=" + bytes(home.path()) +
                          "/Library/Caches/App%20Cache\nDeletionDate=" + date + '\n');
    EXPECT_GE(date, earliest);
    EXPECT_LE(date, latest);
    // A brand-new home gets private folders, as the base-directory rules ask.
    for (const char *folder : {".local", ".local/share", ".local/share/Trash",
                               ".local/share/Trash/files", ".local/share/Trash/info"})
        EXPECT_EQ(RawFiles::mode(bytes(home / QLatin1String(folder))), mode_t(0700)) << folder;

    EXPECT_EQ(TrashCli::timesListed(item), 1);
    // Asserted, not expected: the checks after it describe the state following a restore and would
    // only add noise if it had failed.
    ASSERT_TRUE(TrashCli::restore(item, 0));
    EXPECT_EQ(RawFiles::describe(item), before);
    EXPECT_EQ(TrashCli::timesListed(item), 0);
    // A restore has to take the payload out of files/, not copy it.
    EXPECT_TRUE(RawFiles::entries(homeTrash() + "/files").isEmpty());
}

namespace {

// An item of each kind, made as "item" in a folder that also holds an
// "outside" target that trashing the item must not touch.
struct ItemKind {
    const char *label;
    // Called with a builder rooted at the work folder once "outside/file" exists, so links can
    // point at a real target. It has to create an entry called exactly "item", since the test
    // looks for that name in both places.
    std::function<void(TreeBuilder &)> make;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ItemKind. Without it a failure would print the parameter as raw bytes.
void PrintTo(const ItemKind &value, std::ostream *out) {
    *out << value.label;
}

class LinuxTrashKinds : public LinuxTrashTest, public ::testing::WithParamInterface<ItemKind> {};

} // namespace

TEST_P(LinuxTrashKinds, MovesTheItemItselfAndTrashCliRestoresIt) {
    TreeBuilder tree(home / QStringLiteral("work"));
    tree.file(QStringLiteral("outside/file"), 20);
    GetParam().make(tree);
    const QByteArray item = bytes(tree.path(QStringLiteral("item")));
    const QByteArray outside = bytes(tree.path(QStringLiteral("outside")));
    // Both snapshots are taken before the move. The one of "outside" shows up a move that followed
    // a link and took or changed the target in place of the link.
    const QByteArray itemBefore = RawFiles::describe(item);
    const QByteArray outsideBefore = RawFiles::describe(outside);

    const Outcome outcome = platform.moveToTrash(QFile::decodeName(item));

    ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();
    EXPECT_FALSE(RawFiles::exists(item));
    EXPECT_EQ(RawFiles::describe(homeTrash() + "/files/item"), itemBefore);
    EXPECT_EQ(RawFiles::describe(outside), outsideBefore);
    EXPECT_EQ(TrashCli::timesListed(item), 1);

    ASSERT_TRUE(TrashCli::restore(item, 0));
    EXPECT_EQ(RawFiles::describe(item), itemBefore);
    // Checked a second time because the restore, too, could have gone through a link.
    EXPECT_EQ(RawFiles::describe(outside), outsideBefore);
    EXPECT_EQ(TrashCli::timesListed(item), 0);
}

// The three kinds of link to something that exists differ in what a careless move would do: take a
// file, take a whole folder, or rewrite a relative target. The label becomes part of the test's
// name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LinuxTrashKinds,
    ::testing::Values(
        ItemKind{"File", [](TreeBuilder &t) { t.file(QStringLiteral("item"), 3000); }},
        ItemKind{"EmptyFolder", [](TreeBuilder &t) { t.dir(QStringLiteral("item")); }},
        ItemKind{"FolderWithLinksInside",
                 [](TreeBuilder &t) {
                     t.file(QStringLiteral("item/a/b/deep"), 5);
                     t.file(QStringLiteral("item/.hidden"), 1);
                     // An absolute link leading out of the folder. A move that walked the tree and
                     // followed links would reach outside/file through it.
                     t.symlink(QStringLiteral("item/escape"), t.path(QStringLiteral("outside")));
                 }},
        ItemKind{"LinkToFile",
                 [](TreeBuilder &t) {
                     t.symlink(QStringLiteral("item"), t.path(QStringLiteral("outside/file")));
                 }},
        ItemKind{"LinkToFolder",
                 [](TreeBuilder &t) {
                     t.symlink(QStringLiteral("item"), t.path(QStringLiteral("outside")));
                 }},
        ItemKind{"RelativeLink",
                 [](TreeBuilder &t) {
                     // The target is resolved against the folder that holds the link, so from the
                     // trash's files/ it leads nowhere. The link's text must still be kept as it
                     // is, or the restored link would not match the original.
                     t.symlink(QStringLiteral("item"), QStringLiteral("outside/file"));
                 }},
        ItemKind{"DanglingLink",
                 [](TreeBuilder &t) {
                     // Nothing is ever made at "gone". An existence test that follows links would
                     // call this item missing, although the link itself is there to be moved.
                     t.symlink(QStringLiteral("item"), t.path(QStringLiteral("gone")));
                 }}),
    [](const auto &info) { return std::string(info.param.label); });

namespace {

struct OddName {
    const char *label;
    QString name;
};

void PrintTo(const OddName &value, std::ostream *out) {
    *out << value.label;
}

class LinuxTrashNames : public LinuxTrashTest, public ::testing::WithParamInterface<OddName> {};

} // namespace

TEST_P(LinuxTrashNames, RecordsThePercentEncodedPathThatTrashCliRestores) {
    TreeBuilder tree(home / QStringLiteral("odd names"));
    const QString itemPath = tree.file(GetParam().name, 7);
    // The 7 filler bytes are replaced by the file's own name, so the contents identify the file
    // later, even when its name in the trash has been shortened.
    RawFiles::write(bytes(itemPath), bytes(GetParam().name));
    const QByteArray item = bytes(itemPath);

    const Outcome outcome = platform.moveToTrash(itemPath);

    ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();
    EXPECT_FALSE(RawFiles::exists(item));
    // Looked up by the recorded path and not by a file name, because a long item's record cannot
    // carry the full name.
    const QList<QByteArray> records = recordsFor(homeTrash(), item);
    // Must stop the test on failure, as `records.at(0)` below needs an element.
    ASSERT_EQ(records.size(), 1);
    // Taken raw, before decoding, as the loop checks the escaping itself. '%' is accepted because
    // it begins each escape.
    const QByteArray encoded =
        recordValue(RawFiles::read(homeTrash() + "/info/" + records.at(0)), "Path");
    // Only unreserved characters and separators stay as they are.
    for (const char c : encoded)
        EXPECT_TRUE(QByteArray("/-._~%").contains(c) || (c >= 'a' && c <= 'z') ||
                    (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            << "unescaped " << int(uchar(c));
    // A record and its payload share a name apart from the ending: "a.trashinfo" in info/ belongs
    // to "a" in files/. When one is shortened the other has to be shortened alike, or the trash
    // can no longer pair them.
    const QByteArray trashed = records.at(0).chopped(int(qstrlen(".trashinfo")));
    EXPECT_EQ(RawFiles::read(homeTrash() + "/files/" + trashed), bytes(GetParam().name));

    EXPECT_EQ(TrashCli::timesListed(item), 1);
    ASSERT_TRUE(TrashCli::restore(item, 0));
    EXPECT_EQ(RawFiles::read(item), bytes(GetParam().name));
    EXPECT_TRUE(RawFiles::entries(homeTrash() + "/info").isEmpty());
}

// Each name attacks a different step. A raw newline would end the Path line early, and a bare '%'
// would be taken for an escape. Both long names are 250 bytes, 250 times one and 125 times two;
// with the 10 bytes of ".trashinfo" that makes 260, above the usual limit of 255 for a file name.
// The two-byte one also shows whether shortening copes with characters wider than a byte.
INSTANTIATE_TEST_SUITE_P(
    Names, LinuxTrashNames,
    ::testing::Values(OddName{"Spaces", QStringLiteral("name with  spaces")},
                      OddName{"Quotes", QStringLiteral("quotes ' and \" and `")},
                      OddName{"Newline", QStringLiteral("line\nbreak")},
                      OddName{"UrlCharacters", QStringLiteral("100% #1 ?a=b&c;d+e")},
                      OddName{"Unicode", QStringLiteral("Caché ünï “quoted” ✓")},
                      OddName{"LeadingDashAndTrailingSpace", QStringLiteral("-dash first ")},
                      OddName{"Backslash", QStringLiteral("back\\slash")},
                      // So long that the record's name must be shortened.
                      OddName{"LongAscii", QString(250, QLatin1Char('x'))},
                      OddName{"LongTwoByteCharacters", QString(125, QChar(0xE9))}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(LinuxTrashTest, KeepsTwoItemsOfTheSameNameApartAndBothRestore) {
    TreeBuilder tree(home / QStringLiteral("Library/Logs"));
    const QByteArray item = bytes(tree.path(QStringLiteral("report.log")));
    RawFiles::write(item, "first");
    ASSERT_TRUE(platform.moveToTrash(QFile::decodeName(item)).ok());
    // The first move has freed the path, so the same name can be written again. The contents are
    // what tells the two items apart afterwards.
    RawFiles::write(item, "second");
    const Outcome outcome = platform.moveToTrash(QFile::decodeName(item));
    ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();

    EXPECT_FALSE(RawFiles::exists(item));
    EXPECT_EQ(RawFiles::entries(homeTrash() + "/files").size(), 2);
    // Both records must name the original path in full; only their names in the trash may differ.
    EXPECT_EQ(recordsFor(homeTrash(), item).size(), 2);
    EXPECT_EQ(TrashCli::timesListed(item), 2);

    QList<QByteArray> restored;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(TrashCli::restore(item, 0));
        restored.append(RawFiles::read(item));
        // Moving the restored file aside frees the path for the next round. Otherwise the second
        // restore would meet the first file in its place.
        const QByteArray aside = item + ".restored" + QByteArray::number(round);
        ASSERT_EQ(::rename(item.constData(), aside.constData()), 0);
    }
    // Both deletions may carry the same second, so the order in which they come back is not relied
    // on.
    std::sort(restored.begin(), restored.end());
    EXPECT_EQ(restored, (QList<QByteArray>{"first", "second"}));
    EXPECT_EQ(TrashCli::timesListed(item), 0);
}

TEST_F(LinuxTrashTest, UsesTheTrashUnderXdgDataHome) {
    const QString data = home / QStringLiteral("my data");
    // The platform object exists already at this point, so the test also requires the variable to
    // be looked up when an item is moved and not when the object is built. The folder's name has a
    // space in it, and the folder has not been created.
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    TreeBuilder tree(home / QStringLiteral("stuff"));
    tree.file(QStringLiteral("item"), 9);
    const QByteArray item = bytes(tree.path(QStringLiteral("item")));

    const Outcome outcome = platform.moveToTrash(QFile::decodeName(item));

    ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();
    EXPECT_TRUE(RawFiles::exists(bytes(data) + "/Trash/files/item"));
    EXPECT_FALSE(RawFiles::exists(homeTrash()));
    EXPECT_EQ(TrashCli::timesListed(item), 1);
    ASSERT_TRUE(TrashCli::restore(item, 0));
    EXPECT_TRUE(RawFiles::exists(item));
}

namespace {

// Removes from a real top-folder trash what this test put there, and the
// trash folders that it created, whatever the test's outcome.
class TopTrashCleanup final {
public:
    // Has to run before the move under test: it notes which trash folders are there already, and
    // the destructor spares those. `ownFolder` is relative to `top` and has no leading slash, as
    // in the records of such a trash.
    TopTrashCleanup(QByteArray top, QByteArray ownFolder)
        : m_top(std::move(top))
        , m_ownFolder(std::move(ownFolder)) {
        for (const QByteArray &trash : trashes())
            m_existed.append(RawFiles::exists(trash));
    }
    // Goes by the records rather than the names in files/, since only a record tells whose item it
    // is. It runs on every way out of the test, including a failed ASSERT, which returns early.
    ~TopTrashCleanup() {
        const QList<QByteArray> folders = trashes();
        for (qsizetype i = 0; i < folders.size(); ++i) {
            const QByteArray &trash = folders.at(i);
            for (const QByteArray &name : RawFiles::entries(trash + "/info")) {
                const QByteArray path = QByteArray::fromPercentEncoding(
                    recordValue(RawFiles::read(trash + "/info/" + name), "Path"));
                // The added slash keeps the match to whole folder names: for "tmp-a", the path
                // "tmp-a/x" matches but "tmp-ab/x" does not. Other users of this real trash must
                // not lose anything.
                if (!path.startsWith(QByteArray(m_ownFolder + '/')))
                    continue;
                // 10 is the length of ".trashinfo". The payload goes before its record, because
                // the record is what leads to it.
                const QByteArray item = trash + "/files/" + name.chopped(10);
                if (RawFiles::isFolder(item))
                    QDir(QFile::decodeName(item)).removeRecursively();
                else
                    ::unlink(item.constData());
                ::unlink(QByteArray(trash + "/info/" + name).constData());
            }
            // The inner folders go first, since rmdir refuses a folder that still has entries. A
            // shared .Trash at the top is left in place; only the user's folder inside it is
            // removed.
            if (!m_existed.at(i)) {
                // Only when empty: another program may have started using it.
                ::rmdir(QByteArray(trash + "/files").constData());
                ::rmdir(QByteArray(trash + "/info").constData());
                ::rmdir(trash.constData());
            }
        }
    }
    // A copy would run the same removal a second time from its own destructor.
    TopTrashCleanup(const TopTrashCleanup &) = delete;
    TopTrashCleanup &operator=(const TopTrashCleanup &) = delete;

    // The two places the freedesktop.org trash rules allow at the top of a file system. For the
    // top "/mnt" and user 1000 they are "/mnt/.Trash/1000" and "/mnt/.Trash-1000". An empty top
    // gives the same folders at the root. The order must stay fixed, as `m_existed` is matched to
    // it by index.
    QList<QByteArray> trashes() const {
        const QByteArray uid = QByteArray::number(::getuid());
        return {m_top + "/.Trash/" + uid, m_top + "/.Trash-" + uid};
    }

private:
    QByteArray m_top;
    QByteArray m_ownFolder;
    // One flag for each entry of `trashes()`, in the same order.
    QList<bool> m_existed;
};

} // namespace

TEST_F(LinuxTrashTest, MovesAnItemOnAnotherFileSystemIntoThatFileSystemsTrash) {
    const QByteArray top = RawFiles::otherFileSystem(bytes(home.path()));
    if (top.isEmpty())
        GTEST_SKIP() << "no second writable file system (such as a tmpfs at /dev/shm) is mounted";
    QTemporaryDir folder(QFile::decodeName(top) + QStringLiteral("/sweepwell-trash-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    // Cuts off the top folder and the slash after it. With the top "/mnt", 4 characters long,
    // "/mnt/abc" is cut from position 5 and leaves "abc".
    const QByteArray own = bytes(folder.path()).mid(top.size() + 1);
    TopTrashCleanup cleanup(top, own);
    TreeBuilder tree(folder.path());
    tree.file(QStringLiteral("Cache Folder/blob"), 64);
    const QByteArray item = bytes(tree.path(QStringLiteral("Cache Folder")));
    const QByteArray before = RawFiles::describe(item);

    const Outcome outcome = platform.moveToTrash(QFile::decodeName(item));

    ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();
    EXPECT_FALSE(RawFiles::exists(item));
    // The item must stay on its own file system; landing in the home trash would have meant
    // copying it across.
    EXPECT_FALSE(RawFiles::exists(homeTrash()));
    // The record names the item relative to the file system's top folder.
    QList<QByteArray> found;
    // Either place is acceptable, so both are searched, and the count after the loop makes sure
    // that exactly one record exists in the two together.
    for (const QByteArray &trash : cleanup.trashes()) {
        for (const QByteArray &name : recordsFor(trash, own + "/Cache Folder")) {
            found.append(name);
            EXPECT_EQ(RawFiles::describe(trash + "/files/" + name.chopped(10)), before);
            // Masks out the owner's bits, leaving those for group and others: 0700 gives 0, while
            // 0755 would give 0055 and fail.
            EXPECT_EQ(RawFiles::mode(trash) & 0077, mode_t(0)) << trash.toStdString();
        }
    }
    EXPECT_EQ(found.size(), 1);
    // trash-cli may list the item once per entry of its mount in the table.
    EXPECT_GE(TrashCli::timesListed(item), 1);
    ASSERT_TRUE(TrashCli::restore(item, 0));
    EXPECT_EQ(RawFiles::describe(item), before);
    EXPECT_EQ(TrashCli::timesListed(item), 0);
}

namespace {

// A move that must fail with `message` (where "<home>" stands for the home
// folder) and leave the item, when there is one, as it was.
struct Refusal {
    const char *label;
    // Set for cases that rely on permission bits, which do not stop a process running as root.
    // Such a case is skipped there, because the move would succeed.
    bool needsPermissions;
    // Prepares the home and returns the path to trash.
    std::function<QString(const TempHome &, LinuxPlatform &)> prepare;
    QString message;
};

void PrintTo(const Refusal &value, std::ostream *out) {
    *out << value.label;
}

class LinuxTrashRefusals : public LinuxTrashTest, public ::testing::WithParamInterface<Refusal> {};

} // namespace

TEST_P(LinuxTrashRefusals, FailsWithAClearMessageAndLeavesTheItem) {
    if (GetParam().needsPermissions && !TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "permissions are not enforced for this process (run under setpriv)";
    // Should a refused item land in the trash at the top of its file system
    // after all, it is taken out again.
    TopTrashCleanup cleanup(QByteArray(), bytes(home.path()).mid(1));
    // The snapshots below must come after this call, which builds the item and may itself add a
    // record.
    const QString path = GetParam().prepare(home, platform);
    // Only items in the home are described (not "/" as a whole).
    const QByteArray item = path.startsWith(home.path()) ? bytes(path) : QByteArray();
    const QByteArray before = RawFiles::describe(item);
    // Compared with the list after the failure: a record written ahead of a move that then fails
    // has to be taken away again, or the trash would list an item it does not hold.
    const QList<QByteArray> recordsBefore = RawFiles::entries(homeTrash() + "/info");

    const Outcome outcome = platform.moveToTrash(path);

    // Done ahead of the checks so that it happens whatever they find. A folder left at 0555 would
    // not let its entries be removed.
    RawFiles::openUp(bytes(home.path()));
    EXPECT_FALSE(outcome.ok());
    // The home's path is known only at run time, so the table holds a placeholder that is filled
    // in here.
    QString expected = GetParam().message;
    expected.replace(QStringLiteral("<home>"), home.path());
    EXPECT_EQ(outcome.message().toStdString(), expected.toStdString());
    EXPECT_EQ(RawFiles::describe(item), before);
    EXPECT_EQ(RawFiles::entries(homeTrash() + "/info"), recordsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, LinuxTrashRefusals,
    ::testing::Values(
        Refusal{"Missing", false,
                [](const TempHome &h, LinuxPlatform &) { return h / QStringLiteral("work/gone"); },
                QStringLiteral("Could not move “gone” to the Trash: No such file or directory")},
        Refusal{"Root", false,
                [](const TempHome &, LinuxPlatform &) { return QStringLiteral("/"); },
                QStringLiteral(
                    "Could not move “/” to the Trash: it is not a file or folder that can be "
                    "trashed")},
        Refusal{"AlreadyInTheTrash", false,
                [](const TempHome &h, LinuxPlatform &p) {
                    TreeBuilder(h / QStringLiteral("work")).file(QStringLiteral("old"), 4);
                    // EXPECT and not ASSERT, because ASSERT returns without a value and so does
                    // not compile in a lambda that returns a path.
                    EXPECT_TRUE(p.moveToTrash(h / QStringLiteral("work/old")).ok());
                    return h / QStringLiteral(".local/share/Trash/files/old");
                },
                QStringLiteral("Could not move “old” to the Trash: it is in the Trash already")},
        Refusal{"HoldsTheTrash", false,
                [](const TempHome &h, LinuxPlatform &) {
                    // Only .local is made here, with no trash in it yet. The refusal must
                    // therefore come from where the trash would lie, not from finding one.
                    return TreeBuilder(h.path()).dir(QStringLiteral(".local"));
                },
                QStringLiteral("Could not move “.local” to the Trash: it holds the Trash")},
        Refusal{"TrashCannotBeMade", false,
                [](const TempHome &h, LinuxPlatform &) {
                    TreeBuilder tree(h.path());
                    // A plain file where a folder is needed, so nothing can be created beneath it;
                    // this is where "Not a directory" in the message comes from.
                    tree.file(QStringLiteral(".local/share"), 1);
                    return tree.file(QStringLiteral("work/item"), 1);
                },
                QStringLiteral("Could not move “item” to the Trash: could not create the Trash "
                               "folder “<home>/.local/share/Trash” (Not a directory)")},
        Refusal{"FolderNotWritable", true,
                [](const TempHome &h, LinuxPlatform &) {
                    TreeBuilder tree(h / QStringLiteral("work"));
                    // Made before the folder is locked. Moving an entry out needs write permission
                    // on the folder that holds it, so the file's own mode does not matter. The
                    // home trash can still be created, and the failure comes at the move itself.
                    const QString item = tree.file(QStringLiteral("locked/item"), 1);
                    ::chmod(QFile::encodeName(tree.path(QStringLiteral("locked"))).constData(),
                            0555);
                    return item;
                },
                QStringLiteral("Could not move “item” to the Trash: Permission denied")}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(LinuxTrashTest, RefusesANameThatQtCannotHoldAndKeepsTheFile) {
    // Qt decodes names that are not UTF-8 lossily, so such a path no longer
    // names the file; the byte-level FreedesktopTrash handles those names.
    const QByteArray folder = bytes(home / QStringLiteral("work"));
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    // A lone 0xE9 is "é" in Latin-1 but an incomplete sequence in UTF-8. Decoding puts a
    // replacement character there, and encoding that again gives three other bytes, which name no
    // file.
    const QByteArray item = folder + "/caf\xe9";
    RawFiles::write(item, "kept");

    const Outcome outcome = platform.moveToTrash(QFile::decodeName(item));

    EXPECT_FALSE(outcome.ok());
    // Just the ending is compared, because the name shown in the message has already lost its
    // original byte.
    EXPECT_TRUE(outcome.message().endsWith(QStringLiteral(": No such file or directory")))
        << outcome.message().toStdString();
    EXPECT_EQ(RawFiles::read(item), "kept");
}

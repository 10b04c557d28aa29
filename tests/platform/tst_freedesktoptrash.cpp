// The byte-level freedesktop.org Trash: names that are not UTF-8, the choice
// of trash folder on other file systems, and emptying. A mount table written
// by the test stands in for /proc/self/mounts, so that top folders can be
// private temporary folders and emptying never reaches a real trash.
#include "platform/trash/FreedesktopTrash.h"

#include "RawFiles.h"
#include "support/TempHome.h"
#include "support/TrashCli.h"
#include "support/TreeBuilder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <ostream>

namespace {

// Gives the bytes that system calls take. Names that are not UTF-8 are appended to this result as
// bytes, since a QString could not carry them.
QByteArray bytes(const QString &path) {
    return QFile::encodeName(path);
}

QByteArray uid() {
    return QByteArray::number(::getuid());
}

// A line of a mount table for `point`, escaped as the kernel does.
QByteArray mountLine(const QByteArray &point) {
    // Backslashes go first, because the later replacements insert new ones. "/top dir" becomes
    // "/top\040dir"; in the opposite order its escape would itself be escaped, to "\134040".
    QByteArray escaped = point;
    escaped.replace('\\', "\\134").replace(' ', "\\040").replace('\t', "\\011");
    return "tmpfs " + escaped + " tmpfs rw,relatime 0 0\n";
}

// Slashes stay as they are while a space becomes %20. The path may be absolute, as in the home
// trash, or relative to a top folder.
QByteArray record(const QByteArray &path) {
    return "[Trash Info]\nPath=" + path.toPercentEncoding("/") +
           "\nDeletionDate=2025-03-01T14:05:09\n";
}

// Gives each test a private home and the trash path inside it. The tests hand that path to
// FreedesktopTrash themselves, along with a mount table where other file systems matter.
class FreedesktopTrashTest : public ::testing::Test {
protected:
    QByteArray homeTrash() const { return bytes(home / QStringLiteral(".local/share/Trash")); }

    // Runs while `home` still exists. A folder left at mode 0 or 0555 could not be emptied when
    // the temporary home is deleted afterwards.
    void TearDown() override { RawFiles::openUp(bytes(home.path())); }

    TempHome home;
};

} // namespace

TEST_F(FreedesktopTrashTest, MovesNamesThatAreNotUtf8ByTheirBytes) {
    const QByteArray folder = bytes(home / QStringLiteral("raw names"));
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    // In turn: a lone Latin-1 byte, two bytes that never occur in UTF-8, a mix of valid and
    // invalid sequences, and a line break, which would split the line-based record if it were
    // written unescaped.
    const QByteArray names[] = {"caf\xe9", "\xff\xfe", "valid \xc3\xa9 then \xe9 not",
                                "new\nline \x80"};
    FreedesktopTrash trash(homeTrash());

    for (const QByteArray &name : names) {
        SCOPED_TRACE(name.toHex().toStdString());
        const QByteArray item = folder + '/' + name;
        // Each file contains its own name, so reading it back from the trash proves that this very
        // file arrived there.
        RawFiles::write(item, name);

        const Outcome outcome = trash.moveToTrash(item);

        ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();
        EXPECT_FALSE(RawFiles::exists(item));
        EXPECT_EQ(RawFiles::read(homeTrash() + "/files/" + name), name);
        // Index 1 is the line after the "[Trash Info]" heading. It stays there even for the name
        // with a line break, which is recorded as %0A.
        EXPECT_EQ(RawFiles::read(homeTrash() + "/info/" + name + ".trashinfo").split('\n').at(1),
                  "Path=" + item.toPercentEncoding("/"));
        EXPECT_EQ(QByteArray::fromPercentEncoding(item.toPercentEncoding("/")), item);
    }
    // trash-cli shows each of them (with replacement characters for the
    // bytes it cannot decode).
    EXPECT_EQ(TrashCli::list().count(QByteArray(' ' + folder + '/')), qsizetype(std::size(names)));
}

TEST_F(FreedesktopTrashTest, GivesEachOfManyItemsOfOneNameItsOwnRecord) {
    TreeBuilder tree(home / QStringLiteral("many"));
    const QByteArray item = bytes(tree.path(QStringLiteral("same")));
    FreedesktopTrash trash(homeTrash());
    // A leftover without a record keeps its name in files/.
    tree.file(QStringLiteral("../.local/share/Trash/files/same.2"), 1);

    // The first item takes "same". The second cannot take "same.2", which the leftover occupies in
    // files/ although info/ has no such record, so the rounds continue with "same.3", "same.4" and
    // "same.5".
    for (int i = 0; i < 4; ++i) {
        RawFiles::write(item, QByteArray::number(i));
        const Outcome outcome = trash.moveToTrash(item);
        ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();
    }

    EXPECT_EQ(RawFiles::entries(homeTrash() + "/files"),
              (QList<QByteArray>{"same", "same.2", "same.3", "same.4", "same.5"}));
    // The leftover still has its own content, so no later item was moved over it.
    EXPECT_EQ(RawFiles::read(homeTrash() + "/files/same.2"), "x");
    // Four records stand against five files, as the leftover gets none. "same.trashinfo" comes
    // last because digits sort before "t".
    EXPECT_EQ(RawFiles::entries(homeTrash() + "/info"),
              (QList<QByteArray>{"same.3.trashinfo", "same.4.trashinfo", "same.5.trashinfo",
                                 "same.trashinfo"}));
    EXPECT_EQ(TrashCli::timesListed(item), 4);
}

namespace {

// How the top folder of the item's file system is prepared, and where the
// item must end up: in `trash` (relative to the top folder), or nowhere with
// `refusal` as the reason ("<top>" stands for the top folder).
struct TopCase {
    const char *label;
    // Runs once the item and the mount table are in place, just before the move. It may skip or
    // fail the test.
    std::function<void(const QByteArray &top)> prepare;
    // Empty means that the move must be refused, and then `refusal` is compared.
    QByteArray trash;
    QString refusal;
    // Set when the case relies on mode bits denying access, which they do not for a process that
    // can override them.
    bool needsPermissions = false;
};

// googletest finds this by argument lookup and prints the label instead of the raw bytes of the
// struct.
void PrintTo(const TopCase &value, std::ostream *out) {
    *out << value.label;
}

class FreedesktopTopTrash : public FreedesktopTrashTest,
                            public ::testing::WithParamInterface<TopCase> {};

// mkdir applies the umask, so chmod sets the exact mode: under a umask of 022, asking for 0777
// would give 0755. A failed assertion leaves just this helper, so the test has to check for fatal
// failures after `prepare`.
void makeFolder(const QByteArray &path, mode_t mode) {
    ASSERT_EQ(::mkdir(path.constData(), 0700), 0) << path.toStdString();
    ASSERT_EQ(::chmod(path.constData(), mode), 0);
}

// A relative target is resolved from the folder holding the link, which is why a link one level
// deeper needs "../../elsewhere".
void makeLink(const QByteArray &path, const QByteArray &target) {
    ASSERT_EQ(::symlink(target.constData(), path.constData()), 0) << path.toStdString();
}

} // namespace

TEST_P(FreedesktopTopTrash, ChoosesTheTrashOfTheItemsFileSystem) {
    const TopCase &c = GetParam();
    if (c.needsPermissions && !TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "permissions are not enforced for this process (run under setpriv)";
    // The item must not share a file system with the home trash, or moving it there would be the
    // proper choice and the top folder would not be considered.
    const QByteArray other = RawFiles::otherFileSystem(bytes(home.path()));
    if (other.isEmpty())
        GTEST_SKIP() << "no second writable file system (such as a tmpfs at /dev/shm) is mounted";
    QTemporaryDir base(QFile::decodeName(other) + QStringLiteral("/sweepwell-trash-XXXXXX"));
    ASSERT_TRUE(base.isValid());
    // The top folder's name needs escaping in the mount table.
    const QByteArray top = bytes(base.path()) + "/top dir";
    const QByteArray elsewhere = bytes(base.path()) + "/elsewhere";
    TreeBuilder tree(QFile::decodeName(top));
    tree.file(QStringLiteral("sub/item"), 30);
    ASSERT_EQ(::mkdir(elsewhere.constData(), 01777), 0);
    // Everyone may write here, so a trash that followed a planted link would succeed in doing so.
    // Finding the folder empty later therefore proves that the link was not followed.
    ASSERT_EQ(::chmod(elsewhere.constData(), 01777), 0);
    const QByteArray table = bytes(home / QStringLiteral("mounts"));
    // The item lies below both mount points, "/" and the top folder. The expected paths start at
    // the top folder, so the longer match has to win.
    RawFiles::write(table, "/dev/vda / ext4 rw 0 0\n" + mountLine(top));
    c.prepare(top);
    // A skip or failed assertion inside `prepare` returns from that function alone, so the test
    // has to stop here itself.
    if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure())
        return;
    const QByteArray item = top + "/sub/item";
    const QByteArray before = RawFiles::describe(item);

    const Outcome outcome = FreedesktopTrash(homeTrash(), table).moveToTrash(item);

    // One case takes write permission away from the top folder. Opening everything up first lets
    // the checks read it and the temporary folder be deleted.
    RawFiles::openUp(bytes(base.path()));
    EXPECT_TRUE(RawFiles::entries(elsewhere).isEmpty());
    // The home trash is not even created: an item on another file system is never moved there as a
    // fallback.
    EXPECT_FALSE(RawFiles::exists(homeTrash()));
    if (c.trash.isEmpty()) {
        QString expected = QStringLiteral("Could not move “item” to the Trash: there is no usable "
                                          "Trash on the file system that holds it (") +
                           c.refusal + QLatin1Char(')');
        // The folder's random name is unknown when the cases are registered, so the placeholder is
        // filled in here.
        expected.replace(QStringLiteral("<top>"), QFile::decodeName(top));
        EXPECT_FALSE(outcome.ok());
        EXPECT_EQ(outcome.message().toStdString(), expected.toStdString());
        EXPECT_EQ(RawFiles::describe(item), before);
        return;
    }
    ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();
    const QByteArray trash = top + '/' + c.trash;
    EXPECT_FALSE(RawFiles::exists(item));
    EXPECT_EQ(RawFiles::describe(trash + "/files/item"), before);
    // Relative to the top folder, as a trash there may record it.
    EXPECT_EQ(RawFiles::read(trash + "/info/item.trashinfo").split('\n').at(1), "Path=sub/item");
    EXPECT_EQ(RawFiles::mode(trash), mode_t(0700));
}

// The cases trace an order of preference. The user's folder inside ".Trash" wins when ".Trash" is
// a real folder with the sticky bit and the user's folder is not a link. Otherwise ".Trash-" with
// the user id is used, and created if absent. When that one is unusable too, the move is refused
// and the message gives its problem as the reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreedesktopTopTrash,
    ::testing::Values(
        TopCase{"NoTrashYet", [](const QByteArray &) {}, ".Trash-" + uid(), {}},
        TopCase{"SharedStickyTrash",
                [](const QByteArray &top) { makeFolder(top + "/.Trash", 01777); },
                ".Trash/" + uid(),
                {}},
        TopCase{"SharedTrashWithOwnFolder",
                [](const QByteArray &top) {
                    makeFolder(top + "/.Trash", 01777);
                    makeFolder(top + "/.Trash/" + uid(), 0700);
                },
                ".Trash/" + uid(),
                {}},
        TopCase{"SharedTrashWithoutStickyBit",
                [](const QByteArray &top) { makeFolder(top + "/.Trash", 0777); },
                ".Trash-" + uid(),
                {}},
        TopCase{"SharedTrashIsALink",
                [](const QByteArray &top) { makeLink(top + "/.Trash", "../elsewhere"); },
                ".Trash-" + uid(),
                {}},
        TopCase{"OwnFolderInSharedTrashIsALink",
                [](const QByteArray &top) {
                    makeFolder(top + "/.Trash", 01777);
                    // The shared folder passes here; the link in place of the user's own folder is
                    // what forces the second choice.
                    makeLink(top + "/.Trash/" + uid(), "../../elsewhere");
                },
                ".Trash-" + uid(),
                {}},
        TopCase{"OwnTrashIsALink",
                [](const QByteArray &top) { makeLink(top + "/.Trash-" + uid(), "../elsewhere"); },
                {},
                QStringLiteral("“<top>/.Trash-") + QString::fromLatin1(uid()) +
                    QStringLiteral("” is a symbolic link")},
        TopCase{"OwnTrashIsAFile",
                [](const QByteArray &top) { RawFiles::write(top + "/.Trash-" + uid(), "x"); },
                {},
                QStringLiteral("“<top>/.Trash-") + QString::fromLatin1(uid()) +
                    QStringLiteral("” is not a folder")},
        TopCase{"OwnTrashOfAnotherUser",
                [](const QByteArray &top) {
                    const QByteArray trash = top + "/.Trash-" + uid();
                    makeFolder(trash, 0700);
                    // Giving a folder away normally needs privileges, so the case skips itself
                    // where that is denied.
                    if (::chown(trash.constData(), ::getuid() + 4242, ::getgid()) != 0)
                        GTEST_SKIP() << "cannot give a folder to another user here";
                },
                {},
                QStringLiteral("“<top>/.Trash-") + QString::fromLatin1(uid()) +
                    QStringLiteral("” belongs to another user")},
        TopCase{"TopFolderNotWritable",
                [](const QByteArray &top) { ASSERT_EQ(::chmod(top.constData(), 0555), 0); },
                {},
                QStringLiteral("could not create “<top>/.Trash-") + QString::fromLatin1(uid()) +
                    QStringLiteral("” (Permission denied)"),
                true}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(FreedesktopTrashTest, EmptiesEveryTrashOfTheUserWithoutFollowingLinks) {
    TreeBuilder tree(home / QStringLiteral("work"));
    tree.file(QStringLiteral("outside/file"), 10);
    tree.file(QStringLiteral("outside/folder/inner"), 10);
    tree.file(QStringLiteral("file"), 5);
    tree.file(QStringLiteral("folder/read-only/data"), 5);
    tree.file(QStringLiteral("folder/no access/data"), 5);
    // This link leads out of a folder that will be trashed. Emptying has to delete the link and
    // leave what it points to.
    tree.symlink(QStringLiteral("folder/escape"), tree.path(QStringLiteral("outside")));
    tree.symlink(QStringLiteral("link to file"), tree.path(QStringLiteral("outside/file")));
    tree.symlink(QStringLiteral("link to folder"), tree.path(QStringLiteral("outside/folder")));
    ::chmod(bytes(tree.path(QStringLiteral("folder/read-only"))).constData(), 0555);
    ::chmod(bytes(tree.path(QStringLiteral("folder/no access"))).constData(), 0);
    const QByteArray outside = bytes(tree.path(QStringLiteral("outside")));
    const QByteArray outsideBefore = RawFiles::describe(outside);

    // A private folder stands in for a mounted file system with this user's
    // two kinds of top-folder trash and another user's.
    const QByteArray top = bytes(home / QStringLiteral("mnt/top dir"));
    TreeBuilder topTree(QFile::decodeName(top));
    // The third folder carries another user's number, so it has to survive the emptying.
    for (const QByteArray &trash : {QByteArray(".Trash-" + uid()), QByteArray(".Trash/" + uid()),
                                    QByteArray(".Trash-54321")}) {
        topTree.file(QFile::decodeName(trash + "/files/item/inside"), 3);
        topTree.dir(QFile::decodeName(trash + "/info"));
        RawFiles::write(top + '/' + trash + "/info/item.trashinfo", record("some/item"));
    }
    ::chmod(QByteArray(top + "/.Trash").constData(), 01777);
    const QByteArray table = bytes(home / QStringLiteral("mounts"));
    // One mount point does not exist and the other is listed twice; neither may turn the emptying
    // into a failure.
    RawFiles::write(table, mountLine(bytes(home / QStringLiteral("mnt/missing"))) + mountLine(top) +
                               mountLine(top));

    FreedesktopTrash trash(homeTrash(), table);
    for (const char *name : {"file", "folder", "link to file", "link to folder"}) {
        const Outcome outcome = trash.moveToTrash(bytes(tree.path(QLatin1String(name))));
        ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();
    }
    // What other programs leave: an item without a record, a record without
    // an item, the folder-size cache.
    RawFiles::write(homeTrash() + "/files/orphan", "o");
    // The ghost's recorded path lies outside the home, so the count of 4 below covers just the
    // moved items. The orphan has no record to be listed by.
    RawFiles::write(homeTrash() + "/info/ghost.trashinfo", record("/nowhere/ghost"));
    RawFiles::write(homeTrash() + "/directorysizes", "15 1700000000 folder\n7 1700000000 ghost\n");
    ASSERT_EQ(TrashCli::list().count(QByteArray(' ' + bytes(home.path()) + '/')), 4);

    const Outcome outcome = trash.empty();

    ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();
    // The size cache is gone as well, while the two standard folders remain for later use.
    EXPECT_EQ(RawFiles::entries(homeTrash()), (QList<QByteArray>{"files", "info"}));
    EXPECT_TRUE(RawFiles::entries(homeTrash() + "/files").isEmpty());
    EXPECT_TRUE(RawFiles::entries(homeTrash() + "/info").isEmpty());
    for (const QByteArray &own : {QByteArray(".Trash-" + uid()), QByteArray(".Trash/" + uid())}) {
        EXPECT_TRUE(RawFiles::entries(top + '/' + own + "/files").isEmpty()) << own.toStdString();
        EXPECT_TRUE(RawFiles::entries(top + '/' + own + "/info").isEmpty()) << own.toStdString();
    }
    EXPECT_TRUE(RawFiles::exists(top + "/.Trash-54321/files/item/inside"));
    EXPECT_TRUE(RawFiles::exists(top + "/.Trash-54321/info/item.trashinfo"));
    // The trash held links to this folder, to a file in it and to a subfolder; an unchanged
    // description shows that none was followed while deleting.
    EXPECT_EQ(RawFiles::describe(outside), outsideBefore);
    EXPECT_FALSE(TrashCli::list().contains(QByteArray(' ' + bytes(home.path()) + '/')));
}

TEST_F(FreedesktopTrashTest, EmptyingKeepsWhatItCannotRemoveListedAndSaysSo) {
    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "permissions are not enforced for this process (run under setpriv)";
    TreeBuilder tree(home / QStringLiteral("work"));
    tree.file(QStringLiteral("stuck/locked/data"), 5);
    tree.file(QStringLiteral("fine"), 5);
    // A folder of another user that this user may not change.
    const QByteArray locked = bytes(tree.path(QStringLiteral("stuck/locked")));
    // With another owner and mode 0555, this user can neither delete the data inside nor change
    // the mode to allow it.
    if (::chown(locked.constData(), ::getuid() + 4242, ::getgid()) != 0)
        GTEST_SKIP() << "cannot give a folder to another user here";
    ASSERT_EQ(::chmod(locked.constData(), 0555), 0);
    const QByteArray table = bytes(home / QStringLiteral("mounts"));
    // An empty mount table leaves the home trash as the one place to empty, so the failure count
    // cannot include anything from real mounts.
    RawFiles::write(table, {});
    FreedesktopTrash trash(homeTrash(), table);
    // Moving "stuck" succeeds despite the locked folder, because a rename changes the moved folder
    // and its parents, not what lies deeper. Deleting has to go into the locked folder, and fails
    // there.
    ASSERT_TRUE(trash.moveToTrash(bytes(tree.path(QStringLiteral("stuck")))).ok());
    ASSERT_TRUE(trash.moveToTrash(bytes(tree.path(QStringLiteral("fine")))).ok());
    RawFiles::write(homeTrash() + "/directorysizes", "5 1700000000 stuck\n5 1700000000 gone\n");

    const Outcome outcome = trash.empty();

    EXPECT_FALSE(outcome.ok());
    // The message names and counts the trashed item, "stuck", and not the file deeper inside on
    // which the removal failed.
    const QString expected = QStringLiteral("Could not empty the Trash: 1 item(s) could not be "
                                            "removed (“") +
                             home.path() +
                             QStringLiteral("/.local/share/Trash/files/stuck”: Permission denied)");
    EXPECT_EQ(outcome.message().toStdString(), expected.toStdString());
    // The record stays with an item that could not be removed, so it can still be listed, while
    // "fine" is gone along with its own.
    EXPECT_EQ(TrashCli::timesListed(bytes(tree.path(QStringLiteral("stuck")))), 1);
    EXPECT_EQ(TrashCli::timesListed(bytes(tree.path(QStringLiteral("fine")))), 0);
    // The cache is pruned to match what is left: "stuck" keeps its line, and the entry without an
    // item is dropped.
    EXPECT_EQ(RawFiles::read(homeTrash() + "/directorysizes"), "5 1700000000 stuck\n");
    EXPECT_TRUE(RawFiles::exists(homeTrash() + "/files/stuck/locked/data"));
}

// Putting a clean back: the record each clean writes, and the return of its
// items from the Trash on both flavours, with trash-cli (a real
// freedesktop.org client) as the witness on Linux.
#include "core/clean/Cleaner.h"
#include "core/clean/CleanRecord.h"
#include "core/clean/CleanRecordWriter.h"
#include "core/clean/Logger.h"
#include "core/clean/PutBack.h"
#include "core/model/CleanupCategory.h"
#include "platform/LinuxPlatform.h"
#include "platform/MacPlatform.h"
#include "platform/trash/FreedesktopTrash.h"
#include "platform/TrashRestore.h"
#include "PlatformScope.h"
#include "support/FoundCategory.h"
#include "support/TempHome.h"
#include "support/TrashCli.h"
#include "support/TreeBuilder.h"
#include "support/TreeSnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

using namespace CleanupActions;
using TrashRestore::Status;

// Records and system calls work on file names as bytes, so paths held as QString pass through here
// before a comparison.
QByteArray bytes(const QString &path) {
    return QFile::encodeName(path);
}

// Reads the folder with the system's own calls because QString cannot carry names that are not
// valid UTF-8 unchanged. The names are sorted, as readdir promises no order. A folder that cannot
// be opened gives an empty list, the same as an empty one.
QList<QByteArray> namesIn(const QByteArray &folder) {
    QList<QByteArray> names;
    if (DIR *dir = ::opendir(folder.constData())) {
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names.append(name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

QByteArray snapshot(const QByteArray &path) {
    return treeSnapshot(path);
}

// Takes the name as raw bytes, so it can create files that a QString path could not spell, and
// truncates a file that exists. A failed ASSERT leaves this helper but not the test that called
// it.
void writeRaw(const QByteArray &path, const QByteArray &content) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path.toStdString();
    ASSERT_EQ(::write(fd, content.constData(), size_t(content.size())), content.size());
    ::close(fd);
}

// Sets a path's mode (unless it is a link) and a fixed, distinct past
// modification time, so a put-back that loses either is seen.
void age(const QByteArray &path, mode_t mode, int offset) {
    struct stat st {};
    ASSERT_EQ(::lstat(path.constData(), &st), 0);
    // chmod follows links, so calling it on one would change the target's mode, or fail on a
    // dangling link.
    if (!S_ISLNK(st.st_mode)) {
        ASSERT_EQ(::chmod(path.constData(), mode), 0);
    }
    // The first value is the access time, the second the modification time. Offset 3 gives
    // 1600000003 seconds and 987654321 nanoseconds; a put-back that kept whole seconds alone would
    // lose the fraction.
    const timespec times[2] = {{1600000000 + offset, 123456789}, {1600000000 + offset, 987654321}};
    // Sets the times of a link itself and not those of its target.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// The size is whatever the caller claims and is not measured. With the default of 1000 for a
// 300-byte file, a test can tell that the record took the size from the item.
CleanupItem trashItem(const QString &path, qint64 size = 1000) {
    return {path, QFileInfo(path).fileName(), path, size, Trash{}, true};
}

// The spy is connected before the watcher gets the future, so the finish cannot slip past it, and
// waiting runs the event loop that delivers the signal. After a timeout the expectation fails, but
// result() still blocks until the clean is done.
QList<CleanupResult> clean(const QList<CleanupCategory *> &categories) {
    const QFuture<QList<CleanupResult>> future = Cleaner::clean(categories, {});
    QFutureWatcher<QList<CleanupResult>> watcher;
    QSignalSpy finished(&watcher, &QFutureWatcher<QList<CleanupResult>>::finished);
    watcher.setFuture(future);
    if (!future.isFinished()) {
        EXPECT_TRUE(finished.wait(60000));
    }
    return future.result();
}

// Returns the messages without their stamps: what follows the first "] " is kept, so
// "[2020-01-01T00:00:00Z] first" gives "first". The text stays escaped as it was written.
QStringList logLines() {
    QFile file(Logger::logPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            lines.append(QString::fromUtf8(line.mid(line.indexOf("] ") + 2)));
    }
    return lines;
}

// Cuts the prefix off as well, which leaves the path when the message consists of just the prefix
// and the path.
QStringList linesStartingWith(const QString &prefix) {
    QStringList found;
    for (const QString &line : logLines()) {
        if (line.startsWith(prefix))
            found.append(line.mid(prefix.size()));
    }
    return found;
}

// Leaves out outcomes without a status, such as permanent removals, so the result can be shorter
// than the list given. The order is kept.
QList<Status> statuses(const QList<PutBack::ItemOutcome> &outcomes) {
    QList<Status> result;
    for (const PutBack::ItemOutcome &outcome : outcomes) {
        if (outcome.status)
            result.append(*outcome.status);
    }
    return result;
}

// The pointer leads into the caller's list and is valid as long as that list lives unchanged; a
// temporary list must not be passed. Null means that no entry has this path.
const PutBack::ItemOutcome *outcomeFor(const QList<PutBack::ItemOutcome> &outcomes,
                                       const QString &path) {
    for (const PutBack::ItemOutcome &outcome : outcomes) {
        if (outcome.entry.originalPath == bytes(path))
            return &outcome;
    }
    return nullptr;
}

class PutBackTest : public testing::Test {
protected:
    // Installs the Linux platform whatever system the tests run on. The .cache folder is the
    // allowed root for most items here.
    PutBackTest()
        : scope(std::make_unique<LinuxPlatform>())
        , tree(home.path())
        , root(home / QStringLiteral(".cache")) {
        tree.dir(QStringLiteral(".local/share"));
        tree.dir(QStringLiteral(".cache"));
    }

    // Comes before tree and root, which take their paths from it while they are initialised.
    TempHome home;
    PlatformScope scope;
    TreeBuilder tree;
    QString root;
};

} // namespace

TEST_F(PutBackTest, EveryItemComesBackExactlyAndLeavesTheTrash) {
    const QByteArray cache = bytes(root);
    tree.file(QStringLiteral(".cache/plain file"), 300);
    tree.file(QStringLiteral(".cache/folder/inner"), 50);
    tree.file(QStringLiteral(".cache/folder/deeper/more data"), 70);
    tree.symlink(QStringLiteral(".cache/folder/deeper/to inner"), QStringLiteral("../inner"));
    // These bytes are not valid UTF-8, so the file cannot be an item of its own here, whose path
    // is a QString; it travels inside the folder and has to come back with its exact name.
    writeRaw(cache + "/folder/caf\xe9 \xff name", "not UTF-8 in its name");
    writeRaw(cache + "/line\nbreak", "a name with a line feed");
    tree.symlink(QStringLiteral(".cache/link"), QStringLiteral("plain file"));
    tree.symlink(QStringLiteral(".cache/dangling"), QStringLiteral("gone away/at all"));
    // The mode 0 of the two links is not applied, since age leaves the mode of a link alone.
    const QList<std::pair<QByteArray, mode_t>> modes{{"/plain file", 0640},
                                                     {"/folder/inner", 0600},
                                                     {"/folder/deeper/more data", 0755},
                                                     {"/folder/caf\xe9 \xff name", 0444},
                                                     {"/folder/deeper", 0700},
                                                     {"/folder", 0750},
                                                     {"/line\nbreak", 0604},
                                                     {"/link", 0},
                                                     {"/dangling", 0}};
    // Ageing waits until the folders are filled, because creating an entry resets its folder's
    // modification time. The index gives each item a time of its own, so swapped times would show
    // too.
    for (qsizetype i = 0; i < modes.size(); ++i)
        age(cache + modes.at(i).first, modes.at(i).second, int(i));
    // Something in the root that is not cleaned, and the root's own entry.
    tree.file(QStringLiteral(".cache/not selected"), 5);
    const QByteArray before = snapshot(cache);

    // Five items are enough for everything above: the contents of the folder move with it and get
    // no entries of their own.
    QList<CleanupItem> items;
    for (const char *name : {"plain file", "folder", "line\nbreak", "link", "dangling"})
        items.append(trashItem(root + QLatin1Char('/') + QString::fromUtf8(name)));
    const auto caches = foundCategory(QStringLiteral("Caches"), {root}, items);
    const QList<CleanupResult> results = clean({caches.get()});
    ASSERT_EQ(results.size(), items.size());
    for (const CleanupResult &result : results)
        ASSERT_TRUE(result.success) << result.errorMessage.value_or(QString()).toStdString();
    for (const CleanupItem &item : items) {
        // identityOf serves as the test for presence because QFileInfo::exists follows links and
        // would report the dangling one as absent even if it had stayed in place.
        EXPECT_FALSE(TrashRestore::identityOf(bytes(*item.path))) << item.path->toStdString();
        EXPECT_EQ(TrashCli::timesListed(bytes(*item.path)), 1) << item.path->toStdString();
    }

    // One record, one entry per item, each naming where its item went.
    const std::optional<CleanRecord::Record> record = PutBack::recordOfLastClean();
    ASSERT_TRUE(record);
    EXPECT_EQ(QFileInfo(record->filePath).absolutePath(),
              QFileInfo(Logger::logPath()).absolutePath());
    EXPECT_EQ(record->unreadableLines, 0);
    ASSERT_EQ(record->entries.size(), items.size());
    EXPECT_EQ(PutBack::stillInTrash(*record).size(), items.size());
    // Both queries give the same record while something of it can still come back. Once nothing is
    // left, lastRecord has none to offer, as the end of this test shows.
    EXPECT_EQ(PutBack::lastRecord()->filePath, record->filePath);
    // Entries follow the order in which the items were cleaned, so the same index fits both lists.
    for (qsizetype i = 0; i < items.size(); ++i) {
        const CleanRecord::Entry &entry = record->entries.at(i);
        EXPECT_EQ(entry.originalPath, bytes(*items.at(i).path));
        EXPECT_EQ(entry.categoryName, QStringLiteral("Caches"));
        EXPECT_EQ(entry.sizeBytes, 1000);
        EXPECT_EQ(entry.location.trashFolder, bytes(home / QStringLiteral(".local/share/Trash")));
        EXPECT_TRUE(TrashRestore::identityOf(entry.location.path));
    }

    const QList<PutBack::ItemOutcome> outcomes = PutBack::restore(*record);

    EXPECT_EQ(statuses(outcomes), QList<Status>(items.size(), Status::PutBack));
    EXPECT_EQ(snapshot(cache), before) << "names, kinds, modes, times, contents and link targets";
    EXPECT_TRUE(TrashCli::list().isEmpty()) << TrashCli::list().toStdString();
    // Both halves of the Trash must be empty: files holds the items and info their records. A
    // record left behind would announce an item that is no longer there.
    EXPECT_TRUE(namesIn(bytes(home / QStringLiteral(".local/share/Trash/files"))).isEmpty());
    EXPECT_TRUE(namesIn(bytes(home / QStringLiteral(".local/share/Trash/info"))).isEmpty());
    // Restoring goes from the last entry to the first, so both lists are sorted before they are
    // compared.
    QStringList putBack = linesStartingWith(QStringLiteral("Put back from Trash: "));
    QStringList expected;
    // The log escapes control characters, so the item named with a line feed appears in it with a
    // backslash and n, on a single line.
    for (const CleanupItem &item : items)
        expected.append(QString(*item.path).replace(QLatin1Char('\n'), QStringLiteral("\\n")));
    std::sort(putBack.begin(), putBack.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(putBack, expected) << "one log line per item";
    EXPECT_FALSE(PutBack::lastRecord()) << "nothing of it is left to put back";
}

// Moves six items to the Trash, changes the surroundings of each in a different way, and expects
// six different statuses from one restore. A problem with one item must not keep the others from
// being handled.
TEST_F(PutBackTest, NeverReplacesAndReportsWhatOthersDidMeanwhile) {
    const QString taken = tree.file(QStringLiteral(".cache/taken"), 10);
    const QString restoredElsewhere = tree.file(QStringLiteral(".cache/restored by trash-cli"), 11);
    const QString removed = tree.file(QStringLiteral(".cache/removed from the Trash"), 12);
    const QString swapped = tree.file(QStringLiteral(".cache/swapped in the Trash"), 13);
    const QString orphan = tree.file(QStringLiteral(".cache/gone parent/orphan"), 14);
    const QString otherRoot = home / QStringLiteral("other");
    const QString rootless = tree.file(QStringLiteral("other/rootless"), 15);
    // The items need two categories because each brings its own allowed root, and the record keeps
    // the roots that a later restore is bound to.
    const auto caches = foundCategory(QStringLiteral("Caches"), {root},
                                      {trashItem(taken), trashItem(restoredElsewhere),
                                       trashItem(removed), trashItem(swapped), trashItem(orphan)});
    const auto other = foundCategory(QStringLiteral("Other"), {otherRoot}, {trashItem(rootless)});
    ASSERT_EQ(clean({caches.get(), other.get()}).size(), 6);
    const std::optional<CleanRecord::Record> record = PutBack::recordOfLastClean();
    ASSERT_TRUE(record);
    ASSERT_EQ(record->entries.size(), 6);
    // Gives the place in the Trash as recorded. An unknown path gives an empty array.
    const auto locationOf = [&](const QString &path) {
        for (const CleanRecord::Entry &entry : record->entries) {
            if (entry.originalPath == bytes(path))
                return entry.location.path;
        }
        return QByteArray();
    };
    const QByteArray info = bytes(home / QStringLiteral(".local/share/Trash/info/"));

    // Meanwhile: a new file where one was; trash-cli puts one back; one is
    // deleted from the Trash with its record; one is replaced there by
    // another item of the same name; a parent folder and a whole root go.
    writeRaw(bytes(taken), "a new file");
    ASSERT_TRUE(TrashCli::restore(bytes(restoredElsewhere), 0));
    ASSERT_TRUE(QFileInfo::exists(restoredElsewhere));
    const QByteArray removedInTrash = locationOf(removed);
    ASSERT_EQ(::unlink(removedInTrash.constData()), 0);
    // In a freedesktop.org Trash the item files/NAME belongs to the record info/NAME.trashinfo.
    // Both go, so that nothing of this item is left.
    const QByteArray removedRecord =
        info + QFileInfo(QFile::decodeName(removedInTrash)).fileName().toUtf8() + ".trashinfo";
    ASSERT_EQ(::unlink(removedRecord.constData()), 0);
    const QByteArray swappedInTrash = locationOf(swapped);
    // Made before the original goes, so it cannot get the original's inode.
    writeRaw(swappedInTrash + ".new", "an impostor");
    // rename replaces the trashed item in one step and keeps the impostor's inode. The name and
    // the .trashinfo record still fit, so the identity noted at the time of the clean is what
    // gives the swap away.
    ASSERT_EQ(::rename(QByteArray(swappedInTrash + ".new").constData(), swappedInTrash.constData()),
              0);
    // Two kinds of missing folder: this one lies below the allowed root and may be made again, the
    // next one is the root itself and may not.
    ASSERT_TRUE(QDir(root + QStringLiteral("/gone parent")).removeRecursively());
    ASSERT_TRUE(QDir(otherRoot).removeRecursively());
    const int listedBefore = TrashCli::timesListed(bytes(taken));

    const QList<PutBack::ItemOutcome> outcomes = PutBack::restore(*record);

    ASSERT_EQ(outcomes.size(), 6);
    // Two items have left the Trash, yet differ: the one trash-cli restored stands at its old
    // place and counts as already back, the deleted one is nowhere and counts as gone. The orphan
    // succeeds although its parent folder has to be made first.
    const std::map<QString, Status> expected{
        {taken, Status::PlaceTaken}, {restoredElsewhere, Status::AlreadyBack},
        {removed, Status::Gone},     {swapped, Status::NotTheSame},
        {orphan, Status::PutBack},   {rootless, Status::Failed}};
    for (const auto &[path, status] : expected) {
        const PutBack::ItemOutcome *outcome = outcomeFor(outcomes, path);
        ASSERT_NE(outcome, nullptr) << path.toStdString();
        // The status is optional; an outcome without one is unequal to any expected value and
        // fails here.
        EXPECT_EQ(outcome->status, status)
            << path.toStdString() << ": " << outcome->text().toStdString();
    }
    QFile takenFile(taken);
    ASSERT_TRUE(takenFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(takenFile.readAll(), QByteArray("a new file")) << "nothing is replaced";
    EXPECT_EQ(TrashCli::timesListed(bytes(taken)), listedBefore) << "it stays in the Trash";
    EXPECT_EQ(listedBefore, 1);
    // The listing could outlive the file, so the item itself is looked up in the Trash too.
    EXPECT_TRUE(TrashRestore::identityOf(locationOf(taken)));
    QFile impostor(QFile::decodeName(swappedInTrash));
    ASSERT_TRUE(impostor.open(QIODevice::ReadOnly));
    EXPECT_EQ(impostor.readAll(), QByteArray("an impostor")) << "left alone";
    EXPECT_FALSE(QFileInfo::exists(swapped));
    EXPECT_TRUE(QFileInfo::exists(orphan)) << "a missing parent below the root is made again";
    EXPECT_FALSE(QFileInfo::exists(otherRoot)) << "a root is never made again";
    // A failed put-back must leave the item listed in the Trash, where the user can still reach
    // it.
    EXPECT_EQ(TrashCli::timesListed(bytes(rootless)), 1);

    // One log line per item, each in its own words.
    const QStringList lines = logLines().mid(logLines().size() - 6);
    EXPECT_EQ(lines
                  .filter(QStringLiteral("NOT put back (its place is taken; left in the Trash): ") +
                          taken)
                  .size(),
              1);
    EXPECT_EQ(
        lines.filter(QStringLiteral("Already put back (by another program): ") + restoredElsewhere)
            .size(),
        1);
    EXPECT_EQ(
        lines.filter(QStringLiteral("NOT put back (no longer in the Trash): ") + removed).size(),
        1);
    EXPECT_EQ(
        lines
            .filter(QStringLiteral("NOT put back (the item in the Trash is not the one moved): ") +
                    swapped)
            .size(),
        1);
    EXPECT_EQ(lines.filter(QStringLiteral("Put back from Trash: ") + orphan).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("FAILED to put back ") + rootless).size(), 1);
}

TEST_F(PutBackTest, AnEmptiedTrashLeavesNothingToPutBackAndCreatesNothing) {
    const QString first = tree.file(QStringLiteral(".cache/first"), 10);
    const QString second = tree.file(QStringLiteral(".cache/sub/second"), 10);
    const auto caches =
        foundCategory(QStringLiteral("Caches"), {root}, {trashItem(first), trashItem(second)});
    // Both moves have to be done before the folder sub goes, which would otherwise take the second
    // item with it.
    ASSERT_EQ(clean({caches.get()}).size(), 2);
    ASSERT_TRUE(QDir(root + QStringLiteral("/sub")).removeRecursively());
    // Read before the Trash is emptied, so that restore is later given a record whose items have
    // all vanished.
    const std::optional<CleanRecord::Record> record = PutBack::recordOfLastClean();
    ASSERT_TRUE(record);
    // Shows that there was something to put back at first, so the empty answer further down is due
    // to the emptying.
    ASSERT_TRUE(PutBack::lastRecord());

    ASSERT_TRUE(Platform::current().emptyTrash().ok());

    EXPECT_FALSE(PutBack::lastRecord()) << "nothing can be put back any more";
    EXPECT_TRUE(PutBack::stillInTrash(*record).isEmpty());
    const QList<PutBack::ItemOutcome> outcomes = PutBack::restore(*record);
    // Gone is reported for both items, and the restore still runs through the whole record.
    EXPECT_EQ(statuses(outcomes), (QList<Status>{Status::Gone, Status::Gone}));
    EXPECT_FALSE(QFileInfo::exists(first));
    // The folder sub would be made again for an item that returns. With nothing to return it has
    // to stay away, or a failed restore would litter the root with empty folders.
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/sub")));
    // Only the log changed (and the Trash, emptied).
    EXPECT_EQ(linesStartingWith(QStringLiteral("NOT put back (no longer in the Trash): ")).size(),
              2);
}

TEST_F(PutBackTest, PermanentRemovalsAreRecordedAndListedButNotPutBack) {
    const QString kept = tree.file(QStringLiteral(".cache/kept"), 10);
    const QString trashFolder = home / QStringLiteral(".local/share/Trash");
    // Gives the emptying something to remove that was in the Trash before this clean.
    tree.file(QStringLiteral(".local/share/Trash/files/old thing"), 10);
    const auto caches = foundCategory(QStringLiteral("Caches"), {root}, {trashItem(kept)});
    // The category has no allowed roots; its one item is the Trash folder itself, with an action
    // that empties it instead of moving it.
    auto emptied = foundCategory(QStringLiteral("Trash"), {},
                                 {CleanupItem{QStringLiteral("t"), QStringLiteral("Trash"),
                                              trashFolder, 10, EmptyTrashDirect{}, true}});
    // Emptying first, so the moved item stays in the Trash.
    ASSERT_EQ(clean({emptied.get(), caches.get()}).size(), 2);
    const std::optional<CleanRecord::Record> record = PutBack::recordOfLastClean();
    ASSERT_TRUE(record);
    ASSERT_EQ(record->entries.size(), 2);
    // The first category was cleaned first, so its permanent removal is entry 0 and the moved file
    // is entry 1.
    EXPECT_EQ(record->entries.at(0).kind, CleanRecord::Entry::Kind::Removed);
    EXPECT_EQ(PutBack::removedPermanently(*record).size(), 1);

    const QList<PutBack::ItemOutcome> outcomes = PutBack::restore(*record);

    ASSERT_EQ(outcomes.size(), 2);
    // Outcomes run from the last entry to the first, so the file that was moved second is reported
    // first.
    EXPECT_EQ(outcomes.at(0).status, Status::PutBack);
    // Nothing was tried for this entry, hence no status; its text tells the user why it cannot
    // return.
    EXPECT_FALSE(outcomes.at(1).status);
    EXPECT_EQ(outcomes.at(1).text(), QStringLiteral("Removed permanently"));
    EXPECT_TRUE(QFileInfo::exists(kept));
}

TEST_F(PutBackTest, EachCleanHasItsOwnRecordAndNoneIsWrittenOver) {
    const QString logFolder = Platform::current().logDirectory();
    QDir().mkpath(logFolder);
    // Takes the number 1 before the first clean, with content that is not a record. Later cleans
    // have to step past it: the next two get 2 and 3.
    writeRaw(bytes(logFolder + QStringLiteral("/clean-1.jsonl")), "left by someone\n");
    const auto nothing = foundCategory(QStringLiteral("Caches"), {root}, {});
    clean({nothing.get()});
    EXPECT_FALSE(PutBack::recordOfLastClean()) << "a clean that moved nothing has no record";
    // The foreign file is still the one match, so the empty clean created no record file and used
    // up no number.
    EXPECT_EQ(QDir(logFolder).entryList({QStringLiteral("clean-*")}).size(), 1);

    const auto first = foundCategory(QStringLiteral("Caches"), {root},
                                     {trashItem(tree.file(QStringLiteral(".cache/a"), 1))});
    clean({first.get()});
    const auto second = foundCategory(QStringLiteral("Caches"), {root},
                                      {trashItem(tree.file(QStringLiteral(".cache/b"), 1))});
    clean({second.get()});

    const QList<CleanRecord::Record> records = PutBack::list();
    // The foreign file counts as a record without entries, so two cleans and that file make three.
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records.at(0).id, 3) << "newest first";
    EXPECT_EQ(records.at(1).id, 2);
    EXPECT_EQ(records.at(2).id, 1);
    // Its single line cannot be parsed and is counted instead of making the whole list fail.
    EXPECT_EQ(records.at(2).unreadableLines, 1) << "the foreign file is kept as it was";
    EXPECT_EQ(PutBack::recordOfLastClean()->id, 3);
    EXPECT_EQ(PutBack::byId(2)->entries.first().displayName, QStringLiteral("a"));
    // A number without a record gives an empty optional.
    EXPECT_FALSE(PutBack::byId(7));
}

TEST(CleanRecordFile, EntriesRoundTripAnyBytes) {
    CleanRecord::Entry entry;
    // Combines what could break a line of JSON: a line feed, quotes, a backslash and bytes that
    // are not valid UTF-8. The path has to come back byte for byte, since it names the place to
    // restore to.
    entry.originalPath = QByteArray("/home/u/.cache/caf\xe9\nname \"q\" \\ \xff");
    entry.displayName = QStringLiteral("caf\u00e9");
    entry.categoryName = QStringLiteral("Caches");
    entry.allowedRoots = {QStringLiteral("/home/u/.cache")};
    // Larger than 32 bits can hold, so a narrowing on the way would change it.
    entry.sizeBytes = 1234567890123;
    entry.time = QDateTime(QDate(2026, 12, 15), QTime(13, 5, 9), Qt::UTC);
    entry.location = {QByteArray("/home/u/.local/share/Trash"),
                      QByteArray("/home/u/.local/share/Trash/files/caf\xe9\nname.2")};
    // The numbers are 2^64 - 1 and 2^63 + 1. Neither fits a signed 64-bit integer, and a double
    // would round the second to 2^63, so passing them through a plain JSON number would alter the
    // identity and the item would no longer be recognised.
    entry.identity = {18446744073709551615ULL, 9223372036854775809ULL, QStringLiteral("folder")};

    const QByteArray line = CleanRecord::toJsonLine(entry);
    // The file is read line by line, so a raw line feed from the name would tear the entry in two.
    EXPECT_FALSE(line.contains('\n')) << "one line per entry";
    const std::optional<CleanRecord::Entry> back = CleanRecord::fromJsonLine(line);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->originalPath, entry.originalPath);
    EXPECT_EQ(back->displayName, entry.displayName);
    EXPECT_EQ(back->allowedRoots, entry.allowedRoots);
    EXPECT_EQ(back->sizeBytes, entry.sizeBytes);
    EXPECT_EQ(back->time, entry.time);
    EXPECT_EQ(back->location.trashFolder, entry.location.trashFolder);
    EXPECT_EQ(back->location.path, entry.location.path);
    EXPECT_EQ(back->identity, entry.identity);
    EXPECT_TRUE(line.contains("\"path\":")) << "a readable form beside the bytes: " << line.data();
}

TEST(CleanRecordFile, ReadsWhatItCanOfDamagedFiles) {
    TempHome home;
    CleanRecord::Entry good;
    // Holds a path, a place in the Trash and an identity; the table below spoils this line in
    // several ways.
    good.originalPath = "/a";
    good.location.path = "/t/files/a";
    good.identity = {1, 2, QStringLiteral("file")};
    const QByteArray line = CleanRecord::toJsonLine(good);
    // A permanent removal has no place in the Trash and no identity, and its line must still count
    // as readable.
    CleanRecord::Entry removed;
    removed.kind = CleanRecord::Entry::Kind::Removed;
    const QByteArray removedLine = CleanRecord::toJsonLine(removed);

    struct Case {
        const char *name;
        QByteArray content;
        int entries;
        int unreadable;
    };
    // The rule is that a damaged line costs itself and nothing else. A file cut in its second line
    // gives one entry and one unreadable line; garbage between two whole lines gives two and one.
    // A last line without a line feed still counts when it is complete, an empty file has no lines
    // at all, and 4096 bytes without a line feed are a single unreadable one. Lines of valid JSON
    // with the wrong form or a missing identity field are unreadable too.
    const QList<Case> cases{
        {"empty", QByteArray(), 0, 0},
        {"whole", line + '\n' + removedLine + '\n', 2, 0},
        {"cut in the last line", line + '\n' + line.left(line.size() / 2), 1, 1},
        {"no final line feed", line, 1, 0},
        {"garbage between", line + "\n\x01\x02\xff{]\n" + line + '\n', 2, 1},
        {"wrong shapes",
         "[]\n42\n{\"outcome\":\"trashed\"}\n{\"outcome\":\"moved\",\"path64\":\"\"}\n"
         "{\"outcome\":\"trashed\",\"path64\":\"!!\",\"inTrash64\":\"L3Q=\"}\n",
         0, 5},
        {"identity missing", QByteArray(line).replace("\"inode\"", "\"inodes\"") + '\n', 0, 1},
        {"binary", QByteArray(4096, '\xfe'), 0, 1},
    };
    for (const Case &c : cases) {
        const QString path = home / (QStringLiteral("clean-") + QString::fromLatin1(c.name));
        writeRaw(bytes(path), c.content);
        const CleanRecord::Record record = CleanRecord::read(path);
        EXPECT_EQ(record.entries.size(), c.entries) << c.name;
        EXPECT_EQ(record.unreadableLines, c.unreadable) << c.name;
    }
    // A file that does not exist reads as a record without entries.
    EXPECT_TRUE(CleanRecord::read(home / QStringLiteral("missing")).entries.isEmpty());
}

// The Mac flavour keeps no record of its own in the Trash: the item's
// resulting path is all there is.
class MacPutBackTest : public testing::Test {
protected:
    // The .Trash folder is made up front because a plain rename, as moveToMacTrash uses, does not
    // create the folder it moves into.
    MacPutBackTest()
        : scope(std::make_unique<MacPlatform>())
        , tree(home.path())
        , root(home / QStringLiteral("Library/Caches")) {
        tree.dir(QStringLiteral(".Trash"));
        tree.dir(QStringLiteral(".local/share"));
    }

    // What trashItemAtURL does: a rename into ~/.Trash, under a free name.
    TrashLocation moveToMacTrash(const QString &path) {
        // The added suffix makes the name in the Trash differ from the original one, so an item
        // can be found again just by its recorded path. The empty trash folder in the result says
        // that there is no separate record to look after.
        const QByteArray target = bytes(home / QStringLiteral(".Trash/") +
                                        QFileInfo(path).fileName() + QStringLiteral(" 13.05.09"));
        // An EXPECT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(::rename(bytes(path).constData(), target.constData()), 0);
        return {{}, target};
    }

    TempHome home;
    PlatformScope scope;
    TreeBuilder tree;
    QString root;
};

TEST_F(MacPutBackTest, ItemsComeBackFromTheMacTrashFolder) {
    tree.file(QStringLiteral("Library/Caches/com.example.app/Cache.db"), 100);
    tree.symlink(QStringLiteral("Library/Caches/com.example.app/current"),
                 QStringLiteral("Cache.db"));
    tree.file(QStringLiteral("Library/Caches/taken"), 5);
    tree.file(QStringLiteral("Library/Caches/gone"), 5);
    // Applied after the folder's contents exist, because adding an entry would reset its
    // modification time.
    age(bytes(root + QStringLiteral("/com.example.app")), 0700, 1);
    const QByteArray before = snapshot(bytes(root + QStringLiteral("/com.example.app")));

    const QList<QString> paths{root + QStringLiteral("/com.example.app"),
                               root + QStringLiteral("/taken"), root + QStringLiteral("/gone")};
    CleanRecordWriter writer(Platform::current().logDirectory());
    {
        // noteTrashed is static and gets no writer passed; the scope says which one records. The
        // block ends it before the record is read back.
        const CleanRecordWriter::Scope recording(&writer);
        // The move is an argument of the call, so the item is in the Trash before noteTrashed
        // starts to run and can find it at the given location.
        for (const QString &path : paths)
            CleanRecordWriter::noteTrashed(trashItem(path), QStringLiteral("Caches"), {root},
                                           moveToMacTrash(path));
    }
    const CleanRecord::Record record = CleanRecord::read(writer.filePath());
    ASSERT_EQ(record.entries.size(), 3);
    EXPECT_TRUE(record.entries.first().location.trashFolder.isEmpty());
    // After the moves, a new file takes the second item's place and the third is deleted from the
    // Trash, which leaves one item that can return.
    writeRaw(bytes(paths.at(1)), "new");
    ASSERT_EQ(::unlink(record.entries.at(2).location.path.constData()), 0);

    const QList<PutBack::ItemOutcome> outcomes = PutBack::restore(record);

    // The reverse of the order of paths: gone was recorded last and is reported first.
    EXPECT_EQ(statuses(outcomes),
              (QList<Status>{Status::Gone, Status::PlaceTaken, Status::PutBack}));
    EXPECT_EQ(snapshot(bytes(paths.at(0))), before);
    // The item whose place was taken is still in the Trash under its suffixed name; the returned
    // one has left nothing behind.
    EXPECT_EQ(namesIn(bytes(home / QStringLiteral(".Trash"))),
              QList<QByteArray>{bytes(QStringLiteral("taken 13.05.09"))});
}

TEST_F(MacPutBackTest, TheMoveTellsWhereTheItemWentAndItComesBackFromThere) {
    const QString item = tree.file(QStringLiteral("Library/Caches/com.example.moved/data"), 10);
    const QString folder = QFileInfo(item).absolutePath();
    const QByteArray before = snapshot(bytes(folder));

    const TrashMove moved = Platform::current().moveToTrash(folder);

    ASSERT_TRUE(moved.ok()) << moved.message().toStdString();
    EXPECT_TRUE(moved.location().trashFolder.isEmpty());
    ASSERT_FALSE(moved.location().path.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder));
    // Taken from the place in the Trash, which shows that the reported location leads to a real
    // item.
    const std::optional<TrashRestore::FileIdentity> identity =
        TrashRestore::identityOf(moved.location().path);
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->type, QStringLiteral("folder"));
    // The allowed root lies above the folder being restored, which is the relation that putBack is
    // given to check.
    const TrashRestore::Result result =
        TrashRestore::putBack(moved.location(), *identity, bytes(folder), {root});
    EXPECT_EQ(result.status, Status::PutBack) << result.message.toStdString();
    EXPECT_EQ(snapshot(bytes(folder)), before);
}

TEST(TrashRestoreLinux, RawNamesComeBackThroughTheFreedesktopTrash) {
    TempHome home;
    TreeBuilder tree(home.path());
    const QByteArray folder = bytes(tree.dir(QStringLiteral("Caches")));
    const QByteArray item = folder + "/\xff\xfe raw \x80 name";
    writeRaw(item, "raw");
    const QByteArray before = snapshot(folder);
    LinuxPlatform platform;
    // Addressed directly and with byte paths, because the item's name could not pass through the
    // QString of a CleanupItem.
    const FreedesktopTrash trash(bytes(platform.homeTrashDirectory()));
    // Taken before the move. A rename within one file system keeps the inode, so the same identity
    // has to fit the item in the Trash and again on its return.
    const std::optional<TrashRestore::FileIdentity> identity = TrashRestore::identityOf(item);
    ASSERT_TRUE(identity);

    const TrashMove moved = trash.moveToTrash(item);
    ASSERT_TRUE(moved.ok()) << moved.message().toStdString();
    // No other item holds the name, so it is kept byte for byte under files, without a suffix.
    EXPECT_EQ(moved.location().path,
              moved.location().trashFolder + "/files/\xff\xfe raw \x80 name");
    EXPECT_TRUE(TrashRestore::isInTrash(moved.location(), *identity));
    const QByteArray records = moved.location().trashFolder + "/info";
    EXPECT_EQ(namesIn(records).size(), 1);

    const TrashRestore::Result result =
        TrashRestore::putBack(moved.location(), *identity, item, {QFile::decodeName(folder)});

    EXPECT_EQ(result.status, Status::PutBack) << result.message.toStdString();
    EXPECT_EQ(snapshot(folder), before);
    EXPECT_TRUE(namesIn(records).isEmpty()) << "its record goes with it";
    // The identity still exists at the old place, but the location in the Trash no longer leads to
    // it.
    EXPECT_FALSE(TrashRestore::isInTrash(moved.location(), *identity));
    // A name the temporary folder's clean-up cannot spell.
    ::unlink(item.constData());
}

TEST(TrashRestoreLinux, ALinkInPlaceOfTheTrashFilesFolderIsNotFollowed) {
    TempHome home;
    TreeBuilder tree(home.path());
    // The victim lies outside the Trash but in a folder that is also called files, so the path
    // through the link looks just like a regular one.
    const QByteArray outside = bytes(tree.file(QStringLiteral("elsewhere/files/victim"), 3));
    tree.dir(QStringLiteral("Trash"));
    tree.symlink(QStringLiteral("Trash/files"), home / QStringLiteral("elsewhere/files"));
    // The true identity of the victim, so a comparison of identities would agree; the refusal has
    // to come from files being a link.
    const std::optional<TrashRestore::FileIdentity> identity = TrashRestore::identityOf(outside);
    ASSERT_TRUE(identity);
    const TrashLocation where{bytes(home / QStringLiteral("Trash")),
                              bytes(home / QStringLiteral("Trash/files/victim"))};
    const QByteArray target = bytes(home / QStringLiteral("Caches/victim"));
    // The allowed root exists and the target's place is free, so neither can be the cause of the
    // failure.
    tree.dir(QStringLiteral("Caches"));

    EXPECT_FALSE(TrashRestore::isInTrash(where, *identity));
    const TrashRestore::Result result =
        TrashRestore::putBack(where, *identity, target, {home / QStringLiteral("Caches")});

    EXPECT_EQ(result.status, Status::Failed);
    // The victim is still where it was and nothing has appeared at the target: a refusal moves
    // nothing.
    EXPECT_TRUE(TrashRestore::identityOf(outside));
    EXPECT_FALSE(TrashRestore::identityOf(target));
}

// The ledger's arithmetic from injected file-system figures, the time-boxed
// measurement, and the figures AppState keeps around a scan and a clean.
#include "FakeVolumes.h"

#include "core/ledger/DiskLedger.h"
#include "core/ledger/FreedSpace.h"
#include "core/state/AppState.h"
#include "platform/VolumeStats.h"

#include "support/TempHome.h"
#include "support/TreeBuilder.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

constexpr qint64 GB = 1'000'000'000;

// Free and available are the same here, so these tests do not tell the two apart. The root path is
// made up from the device number (/disk2 for 2) and is no prefix of the folders used below, so a
// folder is tied to its disk by the position of its answer.
VolumeFigures volume(quint64 device, qint64 capacity, qint64 available) {
    VolumeFigures figures;
    figures.deviceId = device;
    figures.rootPath = QStringLiteral("/disk%1").arg(device);
    figures.name = figures.rootPath;
    figures.capacityBytes = capacity;
    figures.freeBytes = available;
    figures.availableBytes = available;
    figures.blockSize = 4096;
    return figures;
}

// The sum that has to equal the capacity whatever the input. It takes the finds as they are shown,
// after any scaling, and not the sizes that were passed in.
qint64 partsTotal(const DiskBar &bar) {
    return bar.freeBytes + bar.foundShownBytes() + bar.otherUsedBytes;
}

// One row of the split table. The arrays hold bytes per tier in the order Safe, Caution, Advanced:
// `found` is what goes in, `shown` what the bar is expected to hold, and `exceeds` whether the
// finds were larger than the used space.
struct SplitCase {
    const char *name;
    qint64 capacity;
    qint64 available;
    std::array<qint64, 3> found;
    std::array<qint64, 3> shown;
    qint64 free;
    qint64 otherUsed;
    bool exceeds;
};

} // namespace

// Finds larger than the used space are scaled down to fit it. With 1000 in all and 900 free, 100
// is used, so finds of 300 and 100 become 75 and 25. Three finds of 10 in 10 used bytes would each
// get 3.33; as whole bytes must still add up to 10, the result is 4, 3 and 3. Out-of-range input
// is clamped first: with -5 available and finds of -3 and 7, free is 0, the finds are 0 and 7, and
// 993 is left as other use.
TEST(DiskLedgerSplit, PartsAddUpToTheCapacity) {
    const SplitCase cases[] = {
        {"some found in every tier", 1000, 400, {100, 50, 25}, {100, 50, 25}, 400, 425, false},
        {"nothing found", 1000, 400, {0, 0, 0}, {0, 0, 0}, 400, 600, false},
        {"found exactly the used space", 1000, 400, {600, 0, 0}, {600, 0, 0}, 400, 0, false},
        {"found larger than used: scaled down",
         1000,
         900,
         {300, 100, 0},
         {75, 25, 0},
         900,
         0,
         true},
        {"scaled with rounding: remainders take the rest",
         100,
         90,
         {10, 10, 10},
         {4, 3, 3},
         90,
         0,
         true},
        {"full disk", 1000, 0, {10, 0, 990}, {10, 0, 990}, 0, 0, false},
        {"empty disk with finds (shared blocks)", 1000, 1000, {0, 5, 0}, {0, 0, 0}, 1000, 0, true},
        {"available above capacity is clamped", 1000, 5000, {0, 0, 0}, {0, 0, 0}, 1000, 0, false},
        {"negative figures count as nothing", 1000, -5, {-3, 7, 0}, {0, 7, 0}, 0, 993, false},
        {"real sizes",
         494 * GB,
         120 * GB,
         {2 * GB, 18 * GB, 64 * GB},
         {2 * GB, 18 * GB, 64 * GB},
         120 * GB,
         290 * GB,
         false},
        {"real sizes, finds beyond used",
         500 * GB,
         499 * GB,
         {3 * GB, 0, 1 * GB},
         {750'000'000, 0, 250'000'000},
         499 * GB,
         0,
         true},
    };
    for (const SplitCase &test : cases) {
        SCOPED_TRACE(test.name);
        const DiskBar bar =
            DiskLedger::split(volume(1, test.capacity, test.available), test.found, true);
        EXPECT_EQ(bar.foundByTier, test.shown);
        EXPECT_EQ(bar.freeBytes, test.free);
        EXPECT_EQ(bar.otherUsedBytes, test.otherUsed);
        EXPECT_EQ(bar.foundExceedsUsed(), test.exceeds);
        // Compared with the bar's own capacity, so it holds for the clamped and scaled rows as
        // well.
        EXPECT_EQ(partsTotal(bar), bar.capacityBytes());
        // Checked one by one, because a negative part could be hidden in a correct total by
        // another that is too large.
        for (qint64 part : bar.foundByTier)
            EXPECT_GE(part, 0);
        EXPECT_GE(bar.otherUsedBytes, 0);
    }
}

// The answers belong to the folders by position. /srv is measured and answers as device 4, but it
// holds neither the home nor a find, so no row expects a bar for it.
TEST(DiskLedgerBars, OneBarPerDiskThatHoldsTheHomeOrAFind) {
    const QString home = QStringLiteral("/home/ada");
    const QString usb = QStringLiteral("/media/usb");
    const QString nas = QStringLiteral("/net/nas");
    const QStringList folders = {home, home + QStringLiteral("/.cache"),
                                 usb + QStringLiteral("/.Trash-1000"),
                                 nas + QStringLiteral("/backups"), QStringLiteral("/srv")};
    using Find = DiskLedger::Find;
    // On the home's disk the 3 GB in .cache and the 1 GB without a folder give {3, 0, 1} GB. The 4
    // GB in /nowhere appear in no bar, since that folder is not among the measured ones.
    const QList<Find> finds = {
        {3 * GB, RiskTier::Safe, home + QStringLiteral("/.cache")},
        {2 * GB, RiskTier::Caution, usb + QStringLiteral("/.Trash-1000")},
        {1 * GB, RiskTier::Advanced, std::nullopt}, // a snapshot: on the home's disk
        {7 * GB, RiskTier::Caution, nas + QStringLiteral("/backups")},
        {4 * GB, RiskTier::Safe, QStringLiteral("/nowhere")}, // never measured
    };

    struct Case {
        const char *name;
        QList<std::optional<VolumeFigures>> answers; // one per folder
        QList<quint64> devices;                      // the bars, in order
        QList<std::array<qint64, 3>> found;
    };
    const auto homeDisk = volume(1, 500 * GB, 100 * GB);
    const auto usbDisk = volume(2, 64 * GB, 10 * GB);
    const auto nasDisk = volume(3, 4000 * GB, 1000 * GB);
    // In the third row the home itself gives no answer but .cache, on the same disk, does. Device
    // 1 still gets a bar because of the 3 GB found there, yet the find without a folder is
    // dropped, so the Advanced tier falls from 1 GB to 0.
    const Case cases[] = {
        {"every disk answers",
         {homeDisk, homeDisk, usbDisk, nasDisk, volume(4, GB, GB)},
         {1, 2, 3},
         {{3 * GB, 0, 1 * GB}, {0, 2 * GB, 0}, {0, 7 * GB, 0}}},
        {"a disk that does not answer: its finds count nowhere",
         {homeDisk, homeDisk, usbDisk, std::nullopt, volume(4, GB, GB)},
         {1, 2},
         {{3 * GB, 0, 1 * GB}, {0, 2 * GB, 0}}},
        {"the home's disk does not answer: no home bar, no pathless finds",
         {std::nullopt, homeDisk, usbDisk, nasDisk, std::nullopt},
         {1, 2, 3},
         {{3 * GB, 0, 0}, {0, 2 * GB, 0}, {0, 7 * GB, 0}}},
        {"nothing answers",
         {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
         {},
         {}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const QList<DiskBar> bars =
            DiskLedger::bars(DiskSnapshot(folders, test.answers), home, finds);
        // Must stop the test on a mismatch, as the loop below indexes the expected lists by the
        // bars' positions.
        ASSERT_EQ(bars.size(), test.devices.size());
        for (qsizetype index = 0; index < bars.size(); ++index) {
            EXPECT_EQ(bars.at(index).volume.deviceId, test.devices.at(index));
            EXPECT_EQ(bars.at(index).foundByTier, test.found.at(index));
            EXPECT_EQ(partsTotal(bars.at(index)), bars.at(index).capacityBytes());
            // A bar for device 1 is not enough: holdsHome also needs the first answer, which is
            // the home folder's own.
            EXPECT_EQ(bars.at(index).holdsHome,
                      test.answers.first() && test.devices.at(index) == 1);
        }
    }
}

// A find of 0 bytes does not earn its disk a bar, so only the home's remains. Of its 100 bytes 50
// are free and none are found, which leaves 50 as other use.
TEST(DiskLedgerBars, TheHomeDiskShowsEvenWithNothingFoundOtherDisksOnlyWithFinds) {
    const QString home = QStringLiteral("/home/ada");
    const QStringList folders = {home, QStringLiteral("/media/usb/.Trash-1000")};
    const QList<std::optional<VolumeFigures>> answers = {volume(1, 100, 50), volume(2, 100, 10)};
    const QList<DiskBar> empty =
        DiskLedger::bars(DiskSnapshot(folders, answers), home,
                         {{0, RiskTier::Safe, QStringLiteral("/media/usb/.Trash-1000")}});
    ASSERT_EQ(empty.size(), 1);
    EXPECT_TRUE(empty.first().holdsHome);
    EXPECT_EQ(empty.first().otherUsedBytes, 50);
}

// Five finds give three folders: the home leads although it is the last find's folder, the second
// .cache and the home are not repeated, and the find without a folder adds nothing.
TEST(DiskLedgerFolders, HomeFirstThenEachFindsFolderOnce) {
    const QString home = QStringLiteral("/home/ada");
    const QList<DiskLedger::Find> finds = {
        {1, RiskTier::Safe, QStringLiteral("/home/ada/.cache")},
        {1, RiskTier::Safe, std::nullopt},
        {1, RiskTier::Safe, QStringLiteral("/media/usb/.Trash-1000")},
        {1, RiskTier::Caution, QStringLiteral("/home/ada/.cache")},
        {1, RiskTier::Caution, home},
    };
    EXPECT_EQ(DiskLedger::foldersToMeasure(home, finds),
              QStringList({home, QStringLiteral("/home/ada/.cache"),
                           QStringLiteral("/media/usb/.Trash-1000")}));

    CleanupItem file{QStringLiteral("a"),
                     QStringLiteral("a"),
                     QStringLiteral("/home/ada/.cache/pip"),
                     1,
                     CleanupActions::Trash{},
                     true};
    // The folder of an item is the parent of its path, not the path itself, so .cache/pip is
    // measured at .cache.
    EXPECT_EQ(DiskLedger::folderOf(file), QStringLiteral("/home/ada/.cache"));
    CleanupItem snapshot{QStringLiteral("s"),
                         QStringLiteral("s"),
                         std::nullopt,
                         1,
                         CleanupActions::TmutilSnapshot{QStringLiteral("2025-01-01-000000")},
                         true};
    // An item without a path has no folder; such a find is the one that bars() puts on the home's
    // disk.
    EXPECT_EQ(DiskLedger::folderOf(snapshot), std::nullopt);
}

// Growth is free space after minus before, added up over the disks: 350 - 100 and 40 - 10 give
// 280. A loss stays negative and is not cut to 0. A disk that is missing on one side is left out
// altogether, so the fourth row gives 50 and takes nothing off for the second disk's 10.
TEST(FreedSpace, GrowthIsSummedOverTheDisksThatAnsweredBothTimes) {
    const QStringList folders = {QStringLiteral("/a"), QStringLiteral("/b")};
    struct Case {
        const char *name;
        QList<std::optional<VolumeFigures>> before;
        QList<std::optional<VolumeFigures>> after;
        // No value means that nothing could be compared, which is different from a growth of 0.
        // The last row also passes no answers at all for the two folders.
        std::optional<qint64> growth;
    };
    const Case cases[] = {
        {"one disk grew",
         {volume(1, 1000, 100), std::nullopt},
         {volume(1, 1000, 350), std::nullopt},
         250},
        {"two disks",
         {volume(1, 1000, 100), volume(2, 1000, 10)},
         {volume(1, 1000, 350), volume(2, 1000, 40)},
         280},
        {"free space shrank",
         {volume(1, 1000, 500), std::nullopt},
         {volume(1, 1000, 400), std::nullopt},
         -100},
        {"a disk that answered only before is left out",
         {volume(1, 1000, 100), volume(2, 1000, 10)},
         {volume(1, 1000, 150), std::nullopt},
         50},
        {"no disk answered both times",
         {volume(1, 1000, 100), std::nullopt},
         {std::nullopt, volume(2, 1000, 10)},
         std::nullopt},
        {"nothing measured", {}, {}, std::nullopt},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(FreedSpace::growth(DiskSnapshot(folders, test.before),
                                     DiskSnapshot(folders, test.after)),
                  test.growth);
    }
}

// Counts an item only when it succeeded and its action was Trash: 100 + 50000 = 50100. Directly
// removed items no longer take space, and a failed one never reached the Trash.
TEST(FreedSpace, OnlyItemsThatReachedTheTrashStillTakeTheirSpace) {
    auto result = [](qint64 size, CleanupAction action, bool success) {
        CleanupResult r;
        r.categoryName = QStringLiteral("C");
        r.item = {QStringLiteral("id%1").arg(size),
                  QStringLiteral("n"),
                  QStringLiteral("/x"),
                  size,
                  action,
                  true};
        r.success = success;
        if (!success)
            r.errorMessage = QStringLiteral("failed");
        return r;
    };
    // Each size fills a decimal place of its own, so a wrong total tells which result slipped in:
    // 50120 would be the failed item, 53100 the emptied Trash, 50104 the permanent delete.
    const QList<CleanupResult> results = {
        result(100, CleanupActions::Trash{}, true),
        result(20, CleanupActions::Trash{}, false),
        result(3000, CleanupActions::EmptyTrashDirect{}, true),
        result(4, CleanupActions::AdminPermanentDelete{}, true),
        result(50000, CleanupActions::Trash{}, true),
    };
    EXPECT_EQ(FreedSpace::movedToTrashBytes(results), 50100);
    EXPECT_EQ(FreedSpace::movedToTrashBytes({}), 0);
}

// Four folders are measured with a limit of 300 ms while one of them hangs. Its place in the list
// stays, without figures, and the others keep their positions.
TEST(VolumeStats, AnswersInOrderAndALateDiskGivesNoFigures) {
    FakeVolumes volumes;
    // Covers each folder that no longer root matches, here /home/ada.
    volumes.add(QStringLiteral("/"), 1, 1000, 100);
    volumes.add(QStringLiteral("/media/usb"), 2, 500, 50);
    volumes.hang(QStringLiteral("/net/nas"));
    const QList<std::optional<VolumeFigures>> answers = VolumeStats::measure(
        {QStringLiteral("/home/ada"), QStringLiteral("/net/nas/backups"),
         QStringLiteral("/media/usb/.Trash-1000"), QStringLiteral("/media/usb")},
        std::chrono::milliseconds(300));
    ASSERT_EQ(answers.size(), 4);
    ASSERT_TRUE(answers.at(0));
    EXPECT_EQ(answers.at(0)->deviceId, 1u);
    EXPECT_EQ(answers.at(1), std::nullopt);
    ASSERT_TRUE(answers.at(2));
    EXPECT_EQ(answers.at(2)->deviceId, 2u);
    // Two folders on one disk are each answered in full, with equal figures.
    EXPECT_EQ(answers.at(3), answers.at(2));
    // One question per folder: the hanging one is counted, and the two folders on the USB disk are
    // not merged into one.
    EXPECT_EQ(volumes.calls(), 4);
}

// Checks the real figures against two independent sources: stat for the device number, df for the
// capacity and the mount point. Free space is not compared with df, since other programs can write
// between the two calls; only the order available <= free <= capacity is checked.
TEST(VolumeStats, SystemFiguresAreWhatDfAndStatReport) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::optional<VolumeFigures> figures = VolumeStats::systemFigures(dir.path());
    ASSERT_TRUE(figures);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.path()).constData(), &status), 0);
    EXPECT_EQ(figures->deviceId, static_cast<quint64>(status.st_dev));

    QProcess df;
    df.start(QStringLiteral("df"),
             {QStringLiteral("-B1"), QStringLiteral("--output=size,target"), dir.path()});
    ASSERT_TRUE(df.waitForFinished(30000));
    const QStringList lines = QString::fromLocal8Bit(df.readAllStandardOutput())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A header and one row for the folder asked about.
    ASSERT_EQ(lines.size(), 2);
    // df pads its columns; simplified() reduces the padding to single spaces, so that the split
    // gives the size and the target.
    const QStringList fields = lines.at(1).simplified().split(QLatin1Char(' '));
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(figures->capacityBytes, fields.at(0).toLongLong());
    EXPECT_EQ(figures->rootPath, fields.at(1));
    EXPECT_GT(figures->blockSize, 0);
    EXPECT_LE(figures->availableBytes, figures->freeBytes);
    EXPECT_LE(figures->freeBytes, figures->capacityBytes);

    // A path that cannot be measured gives no value, not figures filled with zeros.
    EXPECT_EQ(VolumeStats::systemFigures(dir.filePath(QStringLiteral("missing"))), std::nullopt);
    EXPECT_EQ(VolumeStats::systemFigures(QString()), std::nullopt);
}

namespace {

// The scan routine hands back its own copy of `found`, so a real startScan() fills the category
// with exactly these items without looking at the disk. It sets no allowedRoots; the test that
// cleans builds its category itself.
std::unique_ptr<CleanupCategory> category(const QString &id, RiskTier tier,
                                          QList<CleanupItem> found) {
    return std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = id, .name = id, .icon = QStringLiteral("trash"), .tier = tier, .scan = [found] {
            return found;
        }});
}

// The path also serves as the item's id, which is why setSelectedIDs() below is given paths.
CleanupItem fileItem(const QString &path, qint64 size) {
    return {path, path, path, size, CleanupActions::Trash{}, true};
}

} // namespace

TEST(AppStateDisks, TheScanEndsWithTheHomeDiskAndEveryFindsDiskMeasured) {
    TempHome home;
    // Declared before the AppState, so the injected figures are in place when the scan starts and
    // are taken away only after the state is destroyed.
    FakeVolumes volumes;
    // Catches each folder outside the two roots below. The home and the USB disk lie under it too,
    // so a bar for device 7 would mean that the longest root had not won.
    volumes.add(QStringLiteral("/"), 7, 1000 * GB, 400 * GB);
    volumes.add(home.path(), 1, 500 * GB, 100 * GB, QStringLiteral("Home"));
    volumes.add(QStringLiteral("/media/usb"), 2, 64 * GB, 10 * GB, QStringLiteral("USB"));

    std::vector<std::unique_ptr<CleanupCategory>> categories;
    categories.push_back(category(QStringLiteral("caches"), RiskTier::Safe,
                                  {fileItem(home / QStringLiteral(".cache/a"), 2 * GB)}));
    categories.push_back(
        category(QStringLiteral("trash"), RiskTier::Caution,
                 {fileItem(QStringLiteral("/media/usb/.Trash-1000/files/big"), 3 * GB)}));
    AppState state(std::move(categories));
    state.startScan();
    // The scan finishes through the event loop, which qWaitFor keeps running; the phase turns to
    // Results once the scan is over, and only then are the disks read.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return std::holds_alternative<Phases::Results>(state.phase()); }, 20000));

    const DiskSnapshot &disks = state.disks().atScanEnd;
    // The home comes first although no item lies directly in it, followed by the parent folder of
    // each item in the order of the categories.
    EXPECT_EQ(disks.folders(), QStringList({home.path(), home / QStringLiteral(".cache"),
                                            QStringLiteral("/media/usb/.Trash-1000/files")}));
    const QList<DiskBar> bars =
        DiskLedger::bars(disks, home.path(), DiskLedger::foundItems(state.categories()));
    ASSERT_EQ(bars.size(), 2);
    EXPECT_EQ(bars.at(0).volume.name, QStringLiteral("Home"));
    EXPECT_EQ(bars.at(0).foundByTier, (std::array<qint64, 3>{2 * GB, 0, 0}));
    EXPECT_EQ(bars.at(1).volume.name, QStringLiteral("USB"));
    EXPECT_EQ(bars.at(1).foundByTier, (std::array<qint64, 3>{0, 3 * GB, 0}));
}

// The hanging root is released only when `volumes` is destroyed at the end of the test, so
// reaching Results at all shows that the scan gave up waiting for that disk.
TEST(AppStateDisks, AHangingDiskDoesNotHoldBackTheResults) {
    TempHome home;
    FakeVolumes volumes;
    volumes.add(home.path(), 1, 500 * GB, 100 * GB);
    volumes.hang(QStringLiteral("/net/nas"));
    std::vector<std::unique_ptr<CleanupCategory>> categories;
    categories.push_back(category(QStringLiteral("backups"), RiskTier::Advanced,
                                  {fileItem(QStringLiteral("/net/nas/backups/b1"), 9 * GB)}));
    AppState state(std::move(categories));
    state.startScan();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return std::holds_alternative<Phases::Results>(state.phase()); }, 20000));
    const QList<DiskBar> bars = DiskLedger::bars(state.disks().atScanEnd, home.path(),
                                                 DiskLedger::foundItems(state.categories()));
    // The 9 GB lie on the disk that did not answer and so count nowhere: the home's bar is the
    // only one, with nothing found in it.
    ASSERT_EQ(bars.size(), 1);
    EXPECT_TRUE(bars.first().holdsHome);
    EXPECT_EQ(bars.first().foundShownBytes(), 0);
}

TEST(AppStateDisks, TheCleanIsMeasuredBeforeAndAfterOnTheSelectedItemsDisks) {
    TempHome home;
    TreeBuilder tree(home.path());
    // Real files, because the clean really moves the selected folder and the end of the test looks
    // for both.
    const QString kept = tree.file(QStringLiteral(".cache/kept/blob"), 1000);
    const QString gone = tree.file(QStringLiteral(".cache/gone/blob"), 1000);
    FakeVolumes volumes;
    // A single root, so that the home and .cache are two folders on one disk.
    volumes.add(QStringLiteral("/"), 1, 500 * GB, 100 * GB);

    std::vector<std::unique_ptr<CleanupCategory>> categories;
    auto caches = std::make_unique<CleanupCategory>(
        CleanupCategory::Definition{.id = QStringLiteral("caches"),
                                    .name = QStringLiteral("Caches"),
                                    .icon = QStringLiteral("trash"),
                                    .tier = RiskTier::Safe,
                                    .allowedRoots = QStringList{home / QStringLiteral(".cache")},
                                    .scan = [] { return QList<CleanupItem>{}; }});
    // Set directly, as no scan is run here and the category's own scan routine would return
    // nothing. Both folders lie within allowedRoots.
    caches->setItems({fileItem(home / QStringLiteral(".cache/kept"), 1000),
                      fileItem(home / QStringLiteral(".cache/gone"), 1000)});
    caches->setSelectedIDs({home / QStringLiteral(".cache/gone")});
    categories.push_back(std::move(caches));
    AppState state(std::move(categories));
    state.performClean();
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::holds_alternative<Phases::Done>(state.phase()); },
                                20000));

    // The same folders are measured both times. .cache can still be measured after the clean
    // because it is the parent of the removed item and not the item itself.
    const QStringList folders = {home.path(), home / QStringLiteral(".cache")};
    EXPECT_EQ(state.disks().beforeClean.folders(), folders);
    EXPECT_EQ(state.disks().afterClean.folders(), folders);
    // Two folders were measured but they share device 1, so volumes() lists one disk.
    EXPECT_EQ(state.disks().beforeClean.volumes().size(), 1);
    EXPECT_EQ(state.disks().afterClean.volumes().size(), 1);
    // The item was the folder .cache/gone, so its blob went along with it, while the item that was
    // not selected stays where it was.
    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_TRUE(QFileInfo::exists(kept));
}

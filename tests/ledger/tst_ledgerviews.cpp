// The ledger's two pictures: the bars under the results screen's header and
// the measured line of the done screen, at narrow and wide sizes and in
// both platform flavours.
#include "FakeVolumes.h"

#include "../ui_results/RecordingPlatform.h"
#include "core/state/AppState.h"
#include "platform/Formatting.h"
#include "platform/LinuxPlatform.h"
#include "platform/MacPlatform.h"
#include "support/TempHome.h"
#include "ui/done/DoneView.h"
#include "ui/done/FreedSpaceNote.h"
#include "ui/kit/GradientProminentButton.h"
#include "ui/results/DiskLedgerBar.h"
#include "ui/results/DiskLedgerView.h"
#include "ui/results/ResultsView.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Decimal gigabytes, in step with the texts expected below, where 3'000'000'000 bytes read as 3
// GB.
constexpr qint64 GB = 1'000'000'000;

TEST(DiskLedgerBarWidths, SplitTheWidthInProportionAndAddUpExactly) {
    struct Case {
        const char *name;
        QList<qint64> sizes;
        int width;
        QList<int> widths;
    };
    // Shares are rounded down and the spare pixels go to the largest remainders; with 1, 1, 1 over
    // 100 all tie at 33.3 and the first gets 34. A nonzero part that would be too thin is raised
    // to 2 pixels at the expense of the largest: 1, 1000, 10000 first give 0, 9, 91 and then 2, 9,
    // 89. At width 3 there is no room for that, so the tiny part stays at 0.
    const Case cases[] = {
        {"even shares", {50, 50}, 100, {50, 50}},
        {"largest remainder takes the odd pixel", {1, 1, 1}, 100, {34, 33, 33}},
        {"empty parts get nothing", {0, 30, 0, 70}, 10, {0, 3, 0, 7}},
        {"a tiny part still shows", {1, 0, 0, 1000, 10000}, 100, {2, 0, 0, 9, 89}},
        {"too narrow to lift a tiny part", {1, 1000}, 3, {0, 3}},
        {"nothing at all", {0, 0}, 100, {0, 0}},
        {"no width", {5, 5}, 0, {0, 0}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(DiskLedgerBar::partWidths(test.sizes, test.width), test.widths);
    }
    // Every width from one pixel to a wide window adds up exactly.
    const QList<qint64> sizes = {2 * GB, 18 * GB, 64 * GB, 290 * GB, 120 * GB};
    // Rounding errors depend on the width, so a sum that is off by one pixel may show at some
    // widths and not at others. The width is printed on failure to tell which.
    for (int width = 1; width <= 2000; ++width) {
        const QList<int> widths = DiskLedgerBar::partWidths(sizes, width);
        EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), width) << width;
    }
}

// One platform flavour: how it names the disks and where another disk's
// Trash lies.
struct Flavour {
    const char *name;
    bool mac;
    const char *homeDisk;
    const char *otherRoot;
    const char *otherTrash;
    const char *otherDisk;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Flavour. Failure messages then show the name and not the raw bytes of the struct.
void PrintTo(const Flavour &flavour, std::ostream *out) {
    *out << flavour.name;
}

// In each row the other disk's Trash path lies below its root, so an item placed there belongs to
// that disk and not to the home's.
const Flavour flavours[] = {
    {"mac", true, "Macintosh HD", "/Volumes/Backup", "/Volumes/Backup/.Trashes/501", "Backup"},
    {"linux", false, "/", "/media/ada/backup", "/media/ada/backup/.Trash-1000", "backup"},
};

class LedgerPicture : public ::testing::TestWithParam<Flavour> {
protected:
    // The platform is made current before the tests build any state or view. The fake volumes give
    // fixed figures, 494 GB with 120 GB free for the home disk, so the expected numbers do not
    // depend on the machine.
    void SetUp() override {
        if (GetParam().mac)
            Platform::setCurrent(std::make_unique<MacPlatform>());
        else
            Platform::setCurrent(std::make_unique<LinuxPlatform>());
        volumes.add(home.path(), 1, 494 * GB, 120 * GB, QString::fromUtf8(GetParam().homeDisk));
        volumes.add(QString::fromUtf8(GetParam().otherRoot), 2, 2000 * GB, 1500 * GB,
                    QString::fromUtf8(GetParam().otherDisk));
    }
    void TearDown() override { Platform::setCurrent(nullptr); }

    // A state after a scan that found the given items.
    std::unique_ptr<AppState> scanned(const QList<std::pair<RiskTier, CleanupItem>> &finds) {
        std::vector<std::unique_ptr<CleanupCategory>> categories;
        // Every tier gets its own category, even one with no finds, so the state has the same
        // shape in each test.
        for (RiskTier tier : RiskTiers::all) {
            QList<CleanupItem> items;
            for (const auto &[findTier, item] : finds) {
                if (findTier == tier)
                    items.append(item);
            }
            // The scan callback captures the list by value, because the local list is gone when
            // this turn of the loop ends and the scan runs later.
            categories.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
                .id = QStringLiteral("c%1").arg(RiskTiers::rawValue(tier)),
                .name = QStringLiteral("C"),
                .icon = QStringLiteral("trash"),
                .tier = tier,
                .scan = [items] { return items; }}));
        }
        auto state = std::make_unique<AppState>(std::move(categories));
        state->startScan();
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot be
        // used in a function that returns one. After a timeout the state is still handed back and
        // the test is marked as failed.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return std::holds_alternative<Phases::Results>(state->phase()); }, 20000));
        return state;
    }

    // The path doubles as id and name, so items stay distinct as long as their paths do. Nothing
    // is created on disk; the size is simply stated.
    CleanupItem item(const QString &path, qint64 size) {
        return {path, path, path, size, CleanupActions::Trash{}, true};
    }

    TempHome home;
    FakeVolumes volumes;
};

// Every part of a drawn bar: its rectangles lie side by side over the whole
// width, each nonzero part is visible and its tooltip names its size.
void expectDrawnWhole(const DiskLedgerBar &bar) {
    const QList<DiskLedgerBar::Part> parts = DiskLedgerBar::parts(bar.bar());
    const QList<QRect> rects = bar.partRects();
    // Rectangles and parts are matched by index below, so differing counts must stop the helper
    // before at() runs past the end.
    ASSERT_EQ(rects.size(), parts.size());
    qint64 bytes = 0;
    int x = 0;
    for (qsizetype index = 0; index < parts.size(); ++index) {
        const QRect &rect = rects.at(index);
        // x is the sum of the widths so far. Each rectangle must start exactly there, which rules
        // out gaps and overlaps, also around parts of zero width.
        EXPECT_EQ(rect.left(), x);
        x += rect.width();
        bytes += parts.at(index).bytes;
        if (parts.at(index).bytes > 0) {
            // Two pixels is the same minimum that partWidths gives a tiny part when there is room.
            // It is checked before the tooltip, because the centre of an empty rectangle would not
            // lie within the part.
            ASSERT_GE(rect.width(), 2) << parts.at(index).label.toStdString();
            EXPECT_EQ(bar.toolTipAt(rect.center()), DiskLedgerBar::partText(parts.at(index)));
            EXPECT_TRUE(
                bar.accessibleDescription().contains(DiskLedgerBar::partText(parts.at(index))));
        }
    }
    // With the starts checked above, this puts the right edge of the last part at the end of the
    // bar. The next check does the same for bytes: found, other used and free space together make
    // up the capacity.
    EXPECT_EQ(x, bar.width());
    EXPECT_EQ(bytes, bar.bar().capacityBytes());
    // A point 5 pixels past the right edge belongs to no part and must give an empty tooltip.
    EXPECT_EQ(bar.toolTipAt(QPoint(bar.width() + 5, 1)), QString());
}

TEST_P(LedgerPicture, TheResultsScreenShowsTheHomeDiskWholeAtEverySize) {
    auto state = scanned({{RiskTier::Safe, item(home / QStringLiteral(".cache/a"), 2 * GB)},
                          {RiskTier::Caution, item(home / QStringLiteral("Backups/b"), 18 * GB)},
                          {RiskTier::Advanced, item(home / QStringLiteral("Docker/d"), 64 * GB)}});
    ResultsView view(*state);
    auto *ledger = view.findChild<DiskLedgerView *>();
    ASSERT_NE(ledger, nullptr);
    ASSERT_EQ(ledger->bars().size(), 1);
    const DiskBar &bar = ledger->bars().first();
    EXPECT_TRUE(bar.holdsHome);
    EXPECT_EQ(bar.volume.name, QString::fromUtf8(GetParam().homeDisk));
    // The array follows the order Safe, Caution, Advanced.
    EXPECT_EQ(bar.foundByTier, (std::array<qint64, 3>{2 * GB, 18 * GB, 64 * GB}));
    EXPECT_EQ(bar.freeBytes, 120 * GB);
    // What remains of the capacity: 494 GB less 120 GB free and 84 GB found (2 + 18 + 64) leaves
    // 290 GB.
    EXPECT_EQ(bar.otherUsedBytes, 290 * GB);
    EXPECT_EQ(DiskLedgerView::titleText(bar),
              QString::fromUtf8(GetParam().homeDisk) + QStringLiteral(" \u2014 494 GB, holds your "
                                                                      "home folder"));

    // The same view is resized each time, so this also covers the bar adapting to a new width
    // after it has been shown.
    for (const int width : {360, 860, 1800}) {
        SCOPED_TRACE(width);
        view.resize(width, 680);
        view.show();
        // Lets pending resize and layout events through, so that the widths read below belong to
        // the new size.
        QApplication::processEvents();
        ASSERT_TRUE(ledger->isVisible());
        DiskLedgerBar *drawn = ledger->barWidgets().first();
        // Under the header, across the screen less its margins (the screen
        // may not be narrower than its content allows).
        EXPECT_EQ(drawn->width(), std::max(width, view.minimumSizeHint().width()) - 40);
        expectDrawnWhole(*drawn);
    }
}

TEST_P(LedgerPicture, AnotherDiskGetsABarOnlyWhenSomethingFoundLiesOnIt) {
    const QString otherTrash = QString::fromUtf8(GetParam().otherTrash);
    auto homeOnly = scanned({{RiskTier::Safe, item(home / QStringLiteral(".cache/a"), GB)}});
    // SetUp has registered the second disk already, so one bar here shows that a known disk
    // without finds is left out.
    EXPECT_EQ(DiskLedgerView(*homeOnly).bars().size(), 1);

    auto both =
        scanned({{RiskTier::Safe, item(home / QStringLiteral(".cache/a"), GB)},
                 {RiskTier::Caution, item(otherTrash + QStringLiteral("/files/x"), 5 * GB)}});
    DiskLedgerView view(*both);
    ASSERT_EQ(view.bars().size(), 2);
    // The home disk comes first, although nothing in the finds marks it as such.
    EXPECT_TRUE(view.bars().at(0).holdsHome);
    EXPECT_FALSE(view.bars().at(1).holdsHome);
    EXPECT_EQ(view.bars().at(1).volume.name, QString::fromUtf8(GetParam().otherDisk));
    // The find under the other Trash counts for its own disk alone; the 1 GB from the home does
    // not appear in these figures.
    EXPECT_EQ(view.bars().at(1).foundByTier, (std::array<qint64, 3>{0, 5 * GB, 0}));
    view.resize(500, 200);
    view.show();
    QApplication::processEvents();
    for (DiskLedgerBar *bar : view.barWidgets())
        expectDrawnWhole(*bar);
}

TEST_P(LedgerPicture, NoFiguresNoBar) {
    // Has to come before the scan and the view, so that no figures for the home disk have been
    // taken by then.
    volumes.hang(home.path());
    auto state = scanned({{RiskTier::Safe, item(home / QStringLiteral(".cache/a"), GB)}});
    ResultsView view(*state);
    view.show();
    auto *ledger = view.findChild<DiskLedgerView *>();
    ASSERT_NE(ledger, nullptr);
    EXPECT_TRUE(ledger->bars().isEmpty());
    // A child of a hidden window is never visible, so this check says something only because the
    // view was shown above.
    EXPECT_FALSE(ledger->isVisible());
}

TEST_P(LedgerPicture, FindsBeyondTheUsedSpaceFillItAndSaySo) {
    // Takes the place of the figures SetUp gave for the home disk: 100 GB with 95 GB free, so just
    // 5 GB in use.
    volumes.add(home.path(), 1, 100 * GB, 95 * GB, QStringLiteral("Small"));
    auto state = scanned({{RiskTier::Safe, item(home / QStringLiteral(".cache/a"), 6 * GB)},
                          {RiskTier::Advanced, item(home / QStringLiteral("VMs/d"), 4 * GB)}});
    DiskLedgerView view(*state);
    ASSERT_EQ(view.bars().size(), 1);
    const DiskBar &bar = view.bars().first();
    // The finds claim 6 + 4 = 10 GB where 5 GB are used, so each tier is scaled by 5/10, giving 3
    // GB and 2 GB. Nothing is left for other files, and 3 + 2 + 95 GB still make up the 100 GB
    // that expectDrawnWhole asks for.
    EXPECT_EQ(bar.foundByTier, (std::array<qint64, 3>{3 * GB, 0, 2 * GB}));
    EXPECT_EQ(bar.otherUsedBytes, 0);
    view.resize(700, 200);
    view.show();
    QApplication::processEvents();
    expectDrawnWhole(*view.barWidgets().first());
    // The description gives the unscaled sum of 10 GB, so the reduction made for the drawing is
    // not hidden from the user.
    EXPECT_TRUE(view.barWidgets().first()->accessibleDescription().contains(
        QStringLiteral("The finds add up to 10 GB, more than the disk uses")));
}

// The last argument names each instance after its flavour, so the tests end in /mac and /linux and
// not in a number. Such names must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Flavours, LedgerPicture, ::testing::ValuesIn(flavours),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FreedSpaceNote, SaysWhatTheDisksMeasured) {
    struct Case {
        const char *name;
        qint64 freed;
        qint64 moved;
        std::optional<qint64> growth;
        bool emptied;
        QStringList lines;
    };
    const QString trash = QStringLiteral(" to the Trash; the space comes back when the Trash is "
                                         "emptied");
    // Before emptying, the Freed line covers freed less moved: 1.5 GB less 1.2 GB gives 300 MB,
    // and at zero the line is dropped, so a growth of 4096 goes unmentioned. After emptying, the
    // whole amount counts as freed and the Moved line goes away. Without a measured growth there
    // is no Freed line at all. A negative growth is worded as shrank, with its size shown without
    // the sign.
    const Case cases[] = {
        {"removed directly",
         1'200'000'000,
         0,
         1'100'000'000,
         false,
         {QStringLiteral("Freed 1.2 GB (free space grew by 1.1 GB)")}},
        {"moved to the Trash",
         1'200'000'000,
         1'200'000'000,
         4096,
         false,
         {QStringLiteral("Moved 1.2 GB") + trash}},
        {"both",
         1'500'000'000,
         1'200'000'000,
         290'000'000,
         false,
         {QStringLiteral("Freed 300 MB (free space grew by 290 MB)"),
          QStringLiteral("Moved 1.2 GB") + trash}},
        {"free space shrank meanwhile",
         5'000'000,
         0,
         -2'000'000,
         false,
         {QStringLiteral("Freed 5 MB (free space shrank by 2 MB)")}},
        {"not measured: the Trash line alone",
         1'500'000'000,
         1'200'000'000,
         std::nullopt,
         false,
         {QStringLiteral("Moved 1.2 GB") + trash}},
        {"not measured, nothing trashed", 1'000, 0, std::nullopt, false, {}},
        {"nothing removed", 0, 0, 0, false, {}},
        {"after emptying the Trash",
         1'200'000'000,
         1'200'000'000,
         1'300'000'000,
         true,
         {QStringLiteral("Freed 1.2 GB (free space grew by 1.3 GB)")}},
        {"after emptying, not measured", 1'200'000'000, 1'200'000'000, std::nullopt, true, {}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(FreedSpaceNote::lines(test.freed, test.moved, test.growth, test.emptied),
                  test.lines);
    }
}

TEST(FreedSpaceNote, TheDoneScreenMeasuresAgainAfterTheTrashIsEmptied) {
    TempHome home;
    RecordingPlatformScope platform;
    FakeVolumes volumes;
    // 40 GB free is the starting point that the growth is measured from later on.
    volumes.add(home.path(), 1, 100 * GB, 40 * GB);
    const QString path = home / QStringLiteral(".cache/big");
    // The folder is real, so the clean has something to act on, but it is empty: the 3 GB come
    // from the item's stated size alone.
    QDir().mkpath(path);
    std::vector<std::unique_ptr<CleanupCategory>> categories;
    categories.push_back(std::make_unique<CleanupCategory>(
        CleanupCategory::Definition{.id = QStringLiteral("caches"),
                                    .name = QStringLiteral("Caches"),
                                    .icon = QStringLiteral("trash"),
                                    .tier = RiskTier::Safe,
                                    .allowedRoots = QStringList{home / QStringLiteral(".cache")},
                                    .scan = [] { return QList<CleanupItem>{}; }}));
    categories.front()->setItems(
        {{path, QStringLiteral("big"), path, 3 * GB, CleanupActions::Trash{}, true}});
    // Selection goes by item id, which is the path here, and must follow setItems so that the id
    // is known.
    categories.front()->setSelectedIDs({path});
    AppState state(std::move(categories));
    state.performClean();
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::holds_alternative<Phases::Done>(state.phase()); },
                                20000));
    ASSERT_TRUE(state.lastResults().first().success);

    DoneView view(state, 3 * GB, 0);
    view.show();
    FreedSpaceNote *note = view.freedSpaceNote();
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    // Comparing the optional with 0 also fails when nothing was measured. The growth is exactly
    // zero because the fake figures do not change when the clean moves the folder.
    EXPECT_EQ(note->growth(), 0);
    EXPECT_EQ(note->text(), QStringLiteral("Moved 3 GB to the Trash; the space comes back when the "
                                           "Trash is emptied"));

    // Set before the click, so the measurement taken after emptying finds 43.1 GB. Against the 40
    // GB at the start that makes a growth of 3.1 GB.
    volumes.setAvailable(home.path(), 43'100'000'000);
    QSignalSpy updated(note, &FreedSpaceNote::updated);
    view.emptyTrashButton()->click();
    ASSERT_TRUE(updated.wait(10000));
    // One click must lead to exactly one emptying.
    EXPECT_EQ(platform.platform().emptyTrashCalls, 1);
    EXPECT_EQ(note->growth(), 3'100'000'000);
    // The two amounts differ on purpose: 3 GB is the sum of the item sizes, 3.1 GB is what the
    // volume figures show.
    EXPECT_EQ(note->text(), QStringLiteral("Freed 3 GB (free space grew by 3.1 GB)"));
}

} // namespace

/*
 * Checks the sheet that asks for confirmation before a clean. SheetFixture builds an application
 * state and a results screen over it, selects items and requests the clean, which makes the screen
 * open its sheet. The tests then tick boxes and press buttons as a user would, and compare three
 * things that must agree: the acknowledgements and phase kept in the state, the review computed
 * from the selection, and what the sheet shows or enables. Cancelling leads back to the results,
 * and confirming goes on through cleaning to done.
 */
#include "ResultsTestSupport.h"

#include "core/state/CleanupReview.h"
#include "platform/Formatting.h"
#include "platform/MacPlatform.h"
#include "support/TempHome.h"
#include "ui/kit/Card.h"
#include "ui/kit/GradientProminentButton.h"
#include "ui/kit/WrappingCheckBox.h"
#include "ui/results/ResultsView.h"
#include "ui/sheet/ConfirmationSheet.h"
#include "ui/sheet/SheetScrim.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace ResultsTest;

namespace {

// A results screen over the given categories with the sheet open, after
// `select` has chosen what to review.
struct SheetFixture {
    // The selection has to be made before requestClean(), because the sheet is built from what is
    // selected at that moment.
    SheetFixture(const QList<CategorySpec> &specs,
                 const std::function<void(const QList<CleanupCategory *> &)> &select)
        : state(makeCategories(specs))
        , view(state) {
        // The state begins in the results phase directly, without a scan, so the categories keep
        // exactly the items of the specs.
        state.setPhase(Phases::Results{});
        view.resize(860, 680);
        view.show();
        select(state.categories());
        state.requestClean();
        // May be null when no sheet opened, so the tests check it before use.
        sheet = view.sheet();
    }

    TempHome home;
    // Declared before the view, which refers to it, and so destroyed after it.
    AppState state;
    ResultsView view;
    // A pointer into the view, which owns the sheet, taken once at construction. After a cancel or
    // a confirm it is out of date, and view.sheet() has to be asked again.
    ConfirmationSheet *sheet = nullptr;
};

// Expects nothing to be selected yet: toggling a category that is already full would clear it.
void selectAll(const QList<CleanupCategory *> &categories) {
    for (CleanupCategory *category : categories)
        category->toggleSelectAll();
}

// Covers the kinds of removal next to each other. Five items are permanent: "sys", the Trash
// folder, the snapshot, the runtime and the unavailable devices. Two, "a" and "vms", move to the
// Trash. Tests pick categories by position, with caches at 0 and docker at 4, so a new entry
// belongs at the end.
QList<CategorySpec> mixedCatalogue() {
    return {
        {QStringLiteral("caches"),
         RiskTier::Safe,
         {trashItem(QStringLiteral("/r"), QStringLiteral("a"), 1000),
          actionItem(QStringLiteral("sys"), QStringLiteral("com.apple.store"), 2000,
                     CleanupActions::AdminPermanentDelete{})}},
        {QStringLiteral("trash"),
         RiskTier::Safe,
         {actionItem(QStringLiteral("/h/.Trash"), QStringLiteral("/h/.Trash"), 3000,
                     CleanupActions::EmptyTrashDirect{})}},
        {QStringLiteral("snapshots"),
         RiskTier::Caution,
         {actionItem(QStringLiteral("snap"), QStringLiteral("Snapshot from 2025-03-01-140509"), 0,
                     CleanupActions::TmutilSnapshot{QStringLiteral("2025-03-01-140509")})}},
        {QStringLiteral("runtimes"),
         RiskTier::Caution,
         {actionItem(QStringLiteral("rt"), QStringLiteral("iOS 17.2"), 4000,
                     CleanupActions::SimctlDeleteRuntime{QStringLiteral("ABC")}),
          actionItem(QStringLiteral("unavail"), QStringLiteral("3 unavailable simulator device(s)"),
                     0, CleanupActions::SimctlDeleteUnavailable{})}},
        {QStringLiteral("docker"),
         RiskTier::Advanced,
         {trashItem(QStringLiteral("/r"), QStringLiteral("vms"), 5000)}},
    };
}

} // namespace

TEST(ConfirmationSheet, CanConfirmNeedsResponsibilityAndForRiskyDataTheAdvancedTick) {
    // All eight combinations of the three flags. The expected value is responsibility &&
    // (!nonSafeSelected || advanced): {true, false, true} gives false because the risky data was
    // not acknowledged, {false, false, true} gives true because nothing risky is selected.
    const struct {
        bool nonSafeSelected;
        bool advanced;
        bool responsibility;
        bool expected;
    } cases[] = {
        {false, false, false, false}, {false, false, true, true},  {false, true, false, false},
        {false, true, true, true},    {true, false, false, false}, {true, false, true, false},
        {true, true, false, false},   {true, true, true, true},
    };
    for (const auto &c : cases) {
        SheetFixture f({{QStringLiteral("safe"),
                         RiskTier::Safe,
                         {trashItem(QStringLiteral("/r"), QStringLiteral("a"), 1)}},
                        {QStringLiteral("risky"),
                         RiskTier::Advanced,
                         {trashItem(QStringLiteral("/r"), QStringLiteral("b"), 1)}}},
                       [&](const QList<CleanupCategory *> &categories) {
                           // The safe category is selected in all cases, so there is something to
                           // review even without the risky one.
                           categories.at(0)->toggleSelectAll();
                           if (c.nonSafeSelected)
                               categories.at(1)->toggleSelectAll();
                       });
        ASSERT_NE(f.sheet, nullptr);
        ASSERT_EQ(f.sheet->advancedBox() != nullptr, c.nonSafeSelected);
        // Tick through the sheet's own boxes, as the user would.
        if (c.advanced) {
            // Without risky data there is no box to tick, so the flag is set in the state itself.
            // This shows that a leftover acknowledgement neither helps nor hinders a safe
            // selection.
            if (f.sheet->advancedBox())
                click(f.sheet->advancedBox()->checkBox());
            else
                f.state.setAdvancedAcknowledged(true);
        }
        if (c.responsibility)
            click(f.sheet->responsibilityBox()->checkBox());
        EXPECT_EQ(f.state.responsibilityAcknowledged(), c.responsibility);
        // The rule is asked twice, here from a review computed afresh and below from the button,
        // so the sheet cannot drift away from the review's own answer.
        EXPECT_EQ(
            CleanupReview::review(f.state.categories())
                .canConfirm(f.state.responsibilityAcknowledged(), f.state.advancedAcknowledged()),
            c.expected);
        EXPECT_EQ(f.sheet->confirmButton()->isEnabled(), c.expected)
            << c.nonSafeSelected << c.advanced << c.responsibility;
    }
}

TEST(ConfirmationSheet, TickingTheResponsibilityBoxEnablesCleanNowAndUntickingDisablesIt) {
    SheetFixture f({{QStringLiteral("safe"),
                     RiskTier::Safe,
                     {trashItem(QStringLiteral("/r"), QStringLiteral("a"), 1)}}},
                   selectAll);
    ASSERT_NE(f.sheet, nullptr);
    EXPECT_EQ(f.sheet->permanentBox(), nullptr);
    EXPECT_EQ(f.sheet->advancedBox(), nullptr);
    EXPECT_FALSE(f.sheet->confirmButton()->isEnabled());
    // The label is part of the box: clicking it ticks the box.
    click(f.sheet->responsibilityBox()->label());
    EXPECT_TRUE(f.state.responsibilityAcknowledged());
    EXPECT_TRUE(f.sheet->confirmButton()->isEnabled());
    // The click on the label has ticked the box, so this one unticks it.
    click(f.sheet->responsibilityBox()->checkBox());
    EXPECT_FALSE(f.state.responsibilityAcknowledged());
    EXPECT_FALSE(f.sheet->confirmButton()->isEnabled());
    // A disabled button does nothing.
    click(f.sheet->confirmButton());
    // Still confirming: had the disabled button worked, the phase would have moved on to cleaning.
    EXPECT_TRUE(std::holds_alternative<Phases::Confirming>(f.state.phase()));
}

TEST(ConfirmationSheet, PermanentRemovalsAreListedAndTrashMovesAreNot) {
    SheetFixture f(mixedCatalogue(), selectAll);
    ASSERT_NE(f.sheet, nullptr);
    ASSERT_NE(f.sheet->permanentBox(), nullptr);
    // The lines follow the order of the categories and, within one, of its items. The name in
    // brackets is the category's, so two items of "runtimes" both end in "(Runtimes)".
    EXPECT_EQ(f.sheet->permanentLines(),
              (QStringList{
                  QStringLiteral("\u2022 com.apple.store (Caches)"),
                  QStringLiteral("\u2022 /h/.Trash (Trash)"),
                  QStringLiteral("\u2022 Snapshot from 2025-03-01-140509 (Snapshots)"),
                  QStringLiteral("\u2022 iOS 17.2 (Runtimes)"),
                  QStringLiteral("\u2022 3 unavailable simulator device(s) (Runtimes)"),
              }));
    const auto pairs = f.sheet->review().permanentItems;
    ASSERT_EQ(pairs.size(), 5);
    // Compares pointers: an entry of the review refers to the state's own category, not to a copy
    // of it.
    EXPECT_EQ(pairs.at(0).category, f.state.categories().at(0));
    EXPECT_EQ(pairs.at(0).item.id, QStringLiteral("sys"));

    // The box names the selected items only.
    const QStringList texts = [&] {
        QStringList all;
        // Gathers the texts of all labels inside the box, at whatever depth, so the check does not
        // depend on how the box is laid out.
        for (const QLabel *label : f.sheet->permanentBox()->findChildren<QLabel *>())
            all << label->text();
        return all;
    }();
    EXPECT_TRUE(texts.contains(QStringLiteral("These are permanent \u2014 not moved to Trash")));
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "Everything else you selected will be moved to the Trash, so it's recoverable until you "
        "empty it.")));
}

TEST(ConfirmationSheet, AnAllTrashSelectionHasNoPermanentBox) {
    SheetFixture f(mixedCatalogue(), [](const QList<CleanupCategory *> &categories) {
        // Picks "a" alone and leaves out "sys" from the same category, which would be permanent.
        // The box thus depends on the selected items, not on what their category contains.
        categories.at(0)->setSelectedIDs({categories.at(0)->items().at(0).id});
        categories.at(4)->toggleSelectAll();
    });
    ASSERT_NE(f.sheet, nullptr);
    EXPECT_EQ(f.sheet->permanentBox(), nullptr);
    EXPECT_TRUE(f.sheet->review().permanentItems.isEmpty());
    // Docker is advanced: the consequences box is there.
    EXPECT_NE(f.sheet->advancedBox(), nullptr);
}

TEST(ConfirmationSheet, SummaryListsEachCategoryAndTheTotal) {
    SheetFixture f(mixedCatalogue(), [](const QList<CleanupCategory *> &categories) {
        categories.at(0)->toggleSelectAll();
        categories.at(4)->toggleSelectAll();
    });
    ASSERT_NE(f.sheet, nullptr);
    // A tab separates the name from the figures. Caches has 1000 + 2000 = 3000 bytes in two items,
    // docker 5000 in one, and the total is 8000. The three unselected categories do not appear at
    // all.
    EXPECT_EQ(
        f.sheet->summaryLines(),
        (QStringList{QStringLiteral("Caches\t2 item(s) \u2014 ") + Formatting::byteCount(3000),
                     QStringLiteral("Docker\t1 item(s) \u2014 ") + Formatting::byteCount(5000)}));
    EXPECT_EQ(f.sheet->totalText(), Formatting::byteCount(8000));
}

TEST(ConfirmationSheet, TheConsequencesBoxNamesEachRiskyCategory) {
    SheetFixture f(mixedCatalogue(), selectAll);
    ASSERT_NE(f.sheet, nullptr);
    ASSERT_NE(f.sheet->consequencesBox(), nullptr);
    // The texts expected below are the category names and their "if" explanations, which the
    // helper builds from the id, as in "docker: if".
    QStringList texts;
    for (const QLabel *label : f.sheet->consequencesBox()->findChildren<QLabel *>())
        texts << label->text();
    for (const QString &expected :
         {QStringLiteral("Please read before continuing"), QStringLiteral("Snapshots"),
          QStringLiteral("snapshots: if"), QStringLiteral("Runtimes"),
          QStringLiteral("runtimes: if"), QStringLiteral("Docker"), QStringLiteral("docker: if"),
          QStringLiteral("I've read the above and I understand what I'm about to remove.")})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    // Caches is selected as well, but its tier is safe, so its explanation stays out of the
    // warning.
    EXPECT_FALSE(texts.contains(QStringLiteral("caches: if")));
}

TEST(ConfirmationSheet, TheAdvancedTickSurvivesACancelButTheResponsibilityTickDoesNot) {
    SheetFixture f(mixedCatalogue(), selectAll);
    ASSERT_NE(f.sheet, nullptr);
    click(f.sheet->advancedBox()->checkBox());
    click(f.sheet->responsibilityBox()->checkBox());
    EXPECT_TRUE(f.sheet->confirmButton()->isEnabled());
    click(f.sheet->cancelButton());
    // An ASSERT, because the second request below makes sense only from the results phase.
    ASSERT_TRUE(std::holds_alternative<Phases::Results>(f.state.phase()));

    f.state.requestClean();
    // The second request makes a new sheet, so it is fetched from the view; f.sheet still points
    // to the cancelled one.
    ConfirmationSheet *again = f.view.sheet();
    ASSERT_NE(again, nullptr);
    // The new sheet takes the advanced tick from the state. The responsibility tick is asked for
    // again at each opening, so one more click is enough to enable the button.
    EXPECT_TRUE(again->advancedBox()->isChecked());
    EXPECT_FALSE(again->responsibilityBox()->isChecked());
    EXPECT_FALSE(again->confirmButton()->isEnabled());
    click(again->responsibilityBox()->checkBox());
    EXPECT_TRUE(again->confirmButton()->isEnabled());
}

TEST(ConfirmationSheet, CleanNowStartsTheCleanAndClosesTheSheet) {
    // A second temporary folder, declared before the fixture so that it outlives the clean. The
    // item sits directly in it, while the permitted folder is a subfolder, so the item's path is
    // not under the permitted one.
    TempHome outside;
    SheetFixture f({{QStringLiteral("caches"),
                     RiskTier::Safe,
                     // Outside its permitted folder: the clean refuses it and
                     // touches nothing.
                     {trashItem(outside.path(), QStringLiteral("keep"), 1)},
                     {outside.path() + QStringLiteral("/permitted")}}},
                   selectAll);
    ASSERT_NE(f.sheet, nullptr);
    click(f.sheet->responsibilityBox()->checkBox());
    click(f.sheet->confirmButton());
    // Read right after the click, before events are processed again, so the cleaning phase has to
    // begin at once and not at some later turn of the event loop.
    EXPECT_TRUE(std::holds_alternative<Phases::Cleaning>(f.state.phase()));
    EXPECT_EQ(f.view.sheet(), nullptr);
    // Waiting for the end also keeps the fixture alive until the clean has finished with the
    // state.
    EXPECT_TRUE(waitFor([&] { return std::holds_alternative<Phases::Done>(f.state.phase()); }));
}

TEST(ConfirmationSheet, LongTextsScrollWhileTheButtonsStayInPlace) {
    QList<CategorySpec> specs;
    // Twelve categories that are both advanced and permanent, so the summary, the permanent list
    // and the consequences all grow by twelve entries and overflow the sheet.
    for (int i = 0; i < 12; ++i)
        specs.append({QStringLiteral("risky%1").arg(i),
                      RiskTier::Advanced,
                      {actionItem(QStringLiteral("i%1").arg(i), QStringLiteral("item %1").arg(i),
                                  10, CleanupActions::AdminPermanentDelete{})}});
    SheetFixture f(specs, selectAll);
    ASSERT_NE(f.sheet, nullptr);
    QScrollArea *scroll = f.sheet->scrollArea();
    // The scroll range is known once the layout has settled, which can take a few turns of the
    // event loop.
    EXPECT_TRUE(waitFor([&] { return scroll->verticalScrollBar()->maximum() > 0; }));
    EXPECT_EQ(f.sheet->size(), QSize(520, 620));
    const QRect buttons = f.sheet->confirmButton()->geometry();
    // The button begins below the scroll area and ends no lower than 620 - 24 = 596, so it lies
    // outside the scrolled part and clear of the sheet's lower edge.
    EXPECT_GT(buttons.top(), scroll->geometry().bottom());
    EXPECT_LE(buttons.bottom(), 620 - 24);
}

// Where the platform has native sheets (the Mac) the sheet is a window of
// its own, a sheet on the results' window; elsewhere it is drawn inside the
// window, a child of the scrim that dims the results.
TEST(ConfirmationSheet, IsANativeSheetOnlyWhereThePlatformHasThem) {
    for (const bool mac : {false, true}) {
        // Exchanges the platform for the whole process, so it has to happen before the fixture
        // builds its view.
        if (mac)
            Platform::setCurrent(std::make_unique<MacPlatform>());
        {
            // The extra braces end the fixture's life before the platform is reset below, so the
            // view and its sheet are gone by the time their platform is.
            SheetFixture f({{QStringLiteral("safe"),
                             RiskTier::Safe,
                             {trashItem(QStringLiteral("/r"), QStringLiteral("a"), 1)}}},
                           selectAll);
            ASSERT_NE(f.sheet, nullptr);
            EXPECT_EQ(ConfirmationSheet::isWindowSheet(), mac);
            const QList<SheetScrim *> scrims = f.view.findChildren<SheetScrim *>();
            if (mac) {
                EXPECT_EQ(f.sheet->windowType(), Qt::Sheet);
                EXPECT_EQ(f.sheet->parentWidget(), &f.view);
                EXPECT_TRUE(scrims.isEmpty());
            } else {
                // An ordinary child widget, not a window. Its parent is the scrim, and there must
                // be exactly one.
                EXPECT_EQ(f.sheet->windowType(), Qt::Widget);
                ASSERT_EQ(scrims.size(), 1);
                EXPECT_EQ(f.sheet->parentWidget(), scrims.first());
            }
            EXPECT_EQ(f.sheet->windowModality(), Qt::WindowModal);
        }
        // Takes the test's platform away again so that later tests in the same process do not run
        // with it.
        Platform::setCurrent(nullptr);
    }
}

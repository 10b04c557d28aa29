/*
 * Checks the results screen by running a real ResultsView against a real AppState filled from
 * short category specs. Tests act either on the state (items, selection, phase) or on the view's
 * own buttons and check boxes, then read back texts, visibility and the phase. Most reads follow
 * the change directly, so the view has to update within the same call; waitFor is kept for
 * animation, layout, closing windows and the scan. State and view are built anew for each case,
 * but the current Platform is shared by the whole process, so the last test clears it after every
 * case.
 */
#include "ResultsTestSupport.h"

#include "platform/Formatting.h"
#include "platform/LinuxPlatform.h"
#include "platform/MacPlatform.h"
#include "platform/Platform.h"
#include "support/TempHome.h"
#include "ui/kit/GradientProminentButton.h"
#include "ui/results/CategoryItemList.h"
#include "ui/results/CategoryRowView.h"
#include "ui/results/ResultsSection.h"
#include "ui/results/ResultsView.h"
#include "ui/results/RevealArea.h"
#include "ui/sheet/ConfirmationSheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace ResultsTest;

namespace {

// Puts a shown view over a state that is already in the Results phase. The members are destroyed
// in reverse order of declaration, so the view goes before the state it refers to, and the
// temporary home outlasts both. Keep that order when adding members.
struct ViewFixture {
    explicit ViewFixture(const QList<CategorySpec> &specs)
        : state(makeCategories(specs))
        , view(state) {
        state.setPhase(Phases::Results{});
        // A fixed size keeps text wrapping and the viewport height the same from run to run, which
        // the geometry checks depend on.
        view.resize(860, 680);
        view.show();
    }

    // The index follows the order of the specs given to the constructor and counts categories
    // without items too.
    CleanupCategory *category(int index) const { return state.categories().at(index); }

    TempHome home;
    AppState state;
    ResultsView view;
};

CleanupItem item(const QString &name, qint64 size) {
    return trashItem(QStringLiteral("/r"), name, size);
}

// isVisibleTo asks whether the section would show if the view did, so the answer depends on
// explicit hiding and not on scrolling or on the window being on screen.
bool sectionShown(const ResultsView &view, RiskTier tier) {
    return view.section(tier)->isVisibleTo(&view);
}

// Only the type of the argument matters: Phases::Results{} is passed to name the variant
// alternative, and its value is never compared.
bool isPhase(const AppState &state, auto alternative) {
    return std::holds_alternative<decltype(alternative)>(state.phase());
}

} // namespace

TEST(ResultsView, SectionsAppearOnlyForTiersWithItems) {
    const struct {
        bool safe, caution, advanced;
    } cases[] = {{true, false, false},
                 {false, true, true},
                 {true, true, true},
                 {false, false, false},
                 {false, false, true}};
    for (const auto &c : cases) {
        auto items = [](bool found) {
            return found ? QList<CleanupItem>{item(QStringLiteral("x"), 10)} : QList<CleanupItem>{};
        };
        // All three categories exist in every case and only their items vary, so a hidden section
        // is the result of empty items and not of a missing category.
        ViewFixture f({{QStringLiteral("a"), RiskTier::Safe, items(c.safe)},
                       {QStringLiteral("b"), RiskTier::Caution, items(c.caution)},
                       {QStringLiteral("c"), RiskTier::Advanced, items(c.advanced)}});
        EXPECT_EQ(sectionShown(f.view, RiskTier::Safe), c.safe);
        EXPECT_EQ(sectionShown(f.view, RiskTier::Caution), c.caution);
        EXPECT_EQ(sectionShown(f.view, RiskTier::Advanced), c.advanced);
        // A category without items has no row at all, so the lookup gives null instead of a hidden
        // row.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(f.view.row(f.category(i)) != nullptr, !f.category(i)->items().isEmpty());
    }
}

TEST(ResultsView, SectionsListTheirCategoriesInCatalogueOrder) {
    // The specs are deliberately out of step with other possible orders: the 1-byte category
    // precedes the 900-byte one, and the Advanced category precedes the Caution one. Sorting rows
    // by size or placing sections by first appearance would therefore fail.
    ViewFixture f({{QStringLiteral("small"), RiskTier::Safe, {item(QStringLiteral("s"), 1)}},
                   {QStringLiteral("risky"), RiskTier::Advanced, {item(QStringLiteral("r"), 5)}},
                   {QStringLiteral("none"), RiskTier::Safe, {}},
                   {QStringLiteral("big"), RiskTier::Safe, {item(QStringLiteral("b"), 900)}},
                   {QStringLiteral("maybe"), RiskTier::Caution, {item(QStringLiteral("m"), 3)}}});
    const QList<CategoryRowView *> safe = f.view.section(RiskTier::Safe)->rows();
    // Stops the test here on a mismatch, because the at() calls below need two rows.
    ASSERT_EQ(safe.size(), 2);
    EXPECT_EQ(&safe.at(0)->category(), f.category(0));
    // Category 2 is empty and is skipped, so the second Safe row belongs to category 3.
    EXPECT_EQ(&safe.at(1)->category(), f.category(3));
    EXPECT_EQ(f.view.section(RiskTier::Caution)->rows().size(), 1);
    EXPECT_EQ(f.view.section(RiskTier::Advanced)->rows().size(), 1);
    EXPECT_EQ(f.view.row(f.category(2)), nullptr);

    // Safe above Caution above Advanced.
    const int safeTop = f.view.section(RiskTier::Safe)->geometry().top();
    const int cautionTop = f.view.section(RiskTier::Caution)->geometry().top();
    const int advancedTop = f.view.section(RiskTier::Advanced)->geometry().top();
    // geometry() is relative to the parent widget, so these tops can be compared only while the
    // sections share one parent.
    EXPECT_LT(safeTop, cautionTop);
    EXPECT_LT(cautionTop, advancedTop);

    EXPECT_EQ(f.view.section(RiskTier::Caution)->descriptionText(),
              QStringLiteral("\u2014 Regenerable, but clearing it may cost you time, bandwidth, "
                             "or re-syncing."));
}

TEST(ResultsView, SummaryCountsCategoriesWithItemsAndIgnoresTheSelection) {
    // The expected total is 1,000,000 + 500,000 = 1,500,000 bytes, and the empty category is left
    // out of the count, giving 2 and not 3.
    ViewFixture f({{QStringLiteral("a"), RiskTier::Safe, {item(QStringLiteral("x"), 1'000'000)}},
                   {QStringLiteral("b"), RiskTier::Safe, {}},
                   {QStringLiteral("c"), RiskTier::Caution, {item(QStringLiteral("y"), 500'000)}}});
    const QString expected =
        Formatting::byteCount(1'500'000) +
        QStringLiteral(" found across 2 categories. Nothing is selected yet \u2014 pick what "
                       "you'd like to clean below.");
    EXPECT_EQ(f.view.summaryText(), expected);
    // The sentence depends on what was found, so selecting a whole category must leave it
    // unchanged; the footer is what follows the selection.
    f.category(0)->toggleSelectAll();
    EXPECT_EQ(f.view.summaryText(), expected);
}

TEST(ResultsView, NothingFoundShowsThatNothingNeedsCleaning) {
    // One category exists but holds nothing, so the empty state must be decided by items and not
    // by the number of categories.
    ViewFixture f({{QStringLiteral("a"), RiskTier::Safe, {}}});
    EXPECT_EQ(f.view.summaryText(), QStringLiteral("The scan found nothing to clean."));
    EXPECT_TRUE(f.view.emptyState()->isVisibleTo(&f.view));
    EXPECT_FALSE(sectionShown(f.view, RiskTier::Safe));
    // Once something is found, the list and the usual sentence return.
    f.category(0)->setItems({item(QStringLiteral("x"), 1000)});
    EXPECT_FALSE(f.view.emptyState()->isVisibleTo(&f.view));
    EXPECT_TRUE(sectionShown(f.view, RiskTier::Safe));
    EXPECT_TRUE(f.view.summaryText().startsWith(Formatting::byteCount(1000) +
                                                QStringLiteral(" found across 1 categories.")));
    // Going back to no items must also leave the footer and the button in their unselected state.
    f.category(0)->setItems({});
    EXPECT_EQ(f.view.selectionText(), QStringLiteral("Nothing selected yet"));
    EXPECT_FALSE(f.view.reviewButton()->isEnabled());
}

TEST(ResultsView, FooterAndButtonFollowTheSelection) {
    ViewFixture f({{QStringLiteral("a"),
                    RiskTier::Safe,
                    {item(QStringLiteral("x"), 1'000'000), item(QStringLiteral("y"), 2'000'000)}}});
    EXPECT_EQ(f.view.selectionText(), QStringLiteral("Nothing selected yet"));
    EXPECT_FALSE(f.view.reviewButton()->isEnabled());
    // Clicking the disabled button must have no effect, so the phase stays at Results.
    click(f.view.reviewButton());
    EXPECT_TRUE(isPhase(f.state, Phases::Results{}));

    // A click in the row changes the footer at once.
    CategoryRowView *row = f.view.row(f.category(0));
    ASSERT_NE(row, nullptr);
    f.category(0)->setExpanded(true);
    // The item list may not exist, or may have no width, right after expanding. clickBox needs a
    // laid-out list to hit, so wait for both.
    ASSERT_TRUE(waitFor([&] { return row->itemList() && row->itemList()->width() > 0; }));
    clickBox(row->itemList(), 0);
    EXPECT_EQ(f.view.selectionText(),
              QStringLiteral("1 item(s) selected \u2014 ") + Formatting::byteCount(1'000'000));
    EXPECT_TRUE(f.view.reviewButton()->isEnabled());

    // With one of two items selected, the select-all box completes the selection: 1,000,000 +
    // 2,000,000 = 3,000,000 bytes. The next click, from a full selection, clears it.
    click(row->selectAllBox());
    EXPECT_EQ(f.view.selectionText(),
              QStringLiteral("2 item(s) selected \u2014 ") + Formatting::byteCount(3'000'000));

    click(row->selectAllBox());
    EXPECT_EQ(f.view.selectionText(), QStringLiteral("Nothing selected yet"));
    EXPECT_FALSE(f.view.reviewButton()->isEnabled());
}

TEST(ResultsView, OpenRowsLeaveNoBlankSpaceBelowTheLastCard) {
    // Explanations long enough to wrap onto several lines.
    QString text;
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral("Regenerable data that the system rebuilds when it needs it. ");
    QList<CategorySpec> specs;
    for (const RiskTier tier : {RiskTier::Safe, RiskTier::Caution, RiskTier::Advanced}) {
        for (int i = 0; i < 2; ++i) {
            CategorySpec spec{QStringLiteral("c%1%2").arg(RiskTiers::rawValue(tier)).arg(i),
                              tier,
                              {item(QStringLiteral("x"), 1), item(QStringLiteral("y"), 2)}};
            spec.explanation = text;
            specs.append(spec);
        }
    }
    ViewFixture f(specs);
    QWidget *canvas = f.view.scrollArea()->widget();
    // Measures the canvas height left over below the last section and its 20-pixel margin. The
    // canvas fills at least the viewport, so the larger of the two heights is the reference:
    // content ending at 500 in a 640 viewport with a 640 canvas gives 0, while content ending at
    // 1500 with a 1560 canvas gives 60.
    const auto blankBelow = [&] {
        const QWidget *last = f.view.section(RiskTier::Advanced);
        const int contentBottom = last->mapTo(canvas, QPoint(0, last->height())).y() + 20;
        return canvas->height() - qMax(contentBottom, f.view.scrollArea()->viewport()->height());
    };
    EXPECT_EQ(blankBelow(), 0);
    // Rows stay open as the loop goes on, so the height grows each time. Indexes 1 to 4 reach all
    // three tiers, since each tier has two categories.
    for (int open = 1; open <= 4; ++open) {
        f.category(open)->setExpanded(true);
        CategoryRowView *row = f.view.row(f.category(open));
        ASSERT_TRUE(waitFor([&] { return row->detailArea()->progress() == 1.0; }));
        // Layout requests posted by the last animation step are handled here, so the canvas has
        // its final height before it is measured.
        QApplication::processEvents();
        EXPECT_EQ(blankBelow(), 0) << open << " rows open";
    }
}

TEST(ResultsView, RowsSurviveSelectionChangesAndLeaveWithTheirItems) {
    ViewFixture f({{QStringLiteral("a"), RiskTier::Safe, {item(QStringLiteral("x"), 10)}},
                   {QStringLiteral("b"), RiskTier::Caution, {item(QStringLiteral("y"), 20)}}});
    CategoryRowView *row = f.view.row(f.category(0));
    f.category(0)->toggleSelectAll();
    f.category(1)->toggleSelectAll();
    // The same pointer shows that a selection change updates the row in place; rebuilding it would
    // lose its widgets and expansion.
    EXPECT_EQ(f.view.row(f.category(0)), row);

    f.category(1)->setItems({});
    EXPECT_EQ(f.view.row(f.category(1)), nullptr);
    EXPECT_FALSE(sectionShown(f.view, RiskTier::Caution));
    f.category(1)->setItems({item(QStringLiteral("z"), 30)});
    EXPECT_NE(f.view.row(f.category(1)), nullptr);
    EXPECT_TRUE(sectionShown(f.view, RiskTier::Caution));
}

TEST(ResultsView, EscapeAndCancelReturnToResultsWithTheSelectionKept) {
    for (const bool viaEscape : {true, false}) {
        ViewFixture f({{QStringLiteral("a"),
                        RiskTier::Safe,
                        {item(QStringLiteral("x"), 10), item(QStringLiteral("y"), 20)}}});
        // Selecting only the second of two items lets the later comparison catch a selection that
        // was reset to none or widened to all.
        const QSet<QString> selection{f.category(0)->items().at(1).id};
        f.category(0)->setSelectedIDs(selection);

        click(f.view.reviewButton());
        ASSERT_TRUE(isPhase(f.state, Phases::Confirming{}));
        ConfirmationSheet *sheet = f.view.sheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
        EXPECT_EQ(sheet->size(), QSize(520, 620));

        if (viaEscape)
            QTest::keyClick(sheet, Qt::Key_Escape);
        else
            click(sheet->cancelButton());
        EXPECT_TRUE(isPhase(f.state, Phases::Results{}));
        EXPECT_EQ(f.category(0)->selectedIDs(), selection);
        // The view gives up its sheet as soon as the phase leaves Confirming, even if the window
        // itself takes longer to disappear.
        EXPECT_EQ(f.view.sheet(), nullptr);
        EXPECT_TRUE(waitFor([&] { return !sheet || !sheet->isVisible(); }));

        // Reviewing again opens a new sheet.
        click(f.view.reviewButton());
        EXPECT_TRUE(isPhase(f.state, Phases::Confirming{}));
        ASSERT_NE(f.view.sheet(), nullptr);
        EXPECT_TRUE(f.view.sheet()->isVisible());
    }
}

TEST(ResultsView, ScanAgainStartsAScanEvenWithASelection) {
    ViewFixture f({{QStringLiteral("a"), RiskTier::Safe, {item(QStringLiteral("x"), 10)}}});
    f.category(0)->toggleSelectAll();
    EXPECT_TRUE(f.view.scanAgainButton()->isEnabled());
    click(f.view.scanAgainButton());
    EXPECT_TRUE(isPhase(f.state, Phases::Scanning{}));
    // Starting a scan drops the old selection at once, before any new results arrive.
    EXPECT_TRUE(f.category(0)->selectedIDs().isEmpty());
    // Let the scan finish before the state goes away.
    EXPECT_TRUE(waitFor([&] { return isPhase(f.state, Phases::Results{}); }));
}

TEST(ResultsView, APhaseThatIsAlreadyConfirmingPresentsTheSheetWhenShown) {
    TempHome home;
    // The fixture is not used because it shows the view in Results, while here the phase must
    // reach Confirming before the view even exists.
    AppState state(
        makeCategories({{QStringLiteral("a"), RiskTier::Safe, {item(QStringLiteral("x"), 10)}}}));
    state.categories().first()->toggleSelectAll();
    state.setPhase(Phases::Results{});
    state.requestClean();
    ResultsView view(state);
    // Construction alone must not open the sheet; showing the view does.
    EXPECT_EQ(view.sheet(), nullptr);
    view.show();
    ASSERT_NE(view.sheet(), nullptr);
    // Changing the phase directly, without touching the sheet's buttons, is enough to dismiss it.
    state.setPhase(Phases::Results{});
    EXPECT_EQ(view.sheet(), nullptr);
}

TEST(ResultsView, TheTitleNamesWhatTheSystemCallsTheSpace) {
    // The platform is made by a factory, so each one is built only when its case runs and can be
    // handed over as a unique_ptr.
    struct Case {
        const char *flavour;
        std::function<std::unique_ptr<Platform>()> make;
        QString title;
    };
    const QList<Case> cases{
        {"Mac", [] { return std::make_unique<MacPlatform>(); },
         QStringLiteral("Here's what's in your System Data")},
        {"Linux", [] { return std::make_unique<LinuxPlatform>(); },
         QStringLiteral("Here's what's taking space on your disk")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flavour);
        // Set before the fixture is built, so the view takes its wording from this platform from
        // the start.
        Platform::setCurrent(c.make());
        {
            ViewFixture f(
                {{QStringLiteral("a"), RiskTier::Safe, {item(QStringLiteral("x"), 4096)}}});
            QStringList texts;
            // Searches every label in the view, so the check does not depend on which widget holds
            // the title; on failure all texts are printed.
            for (const QLabel *label : f.view.findChildren<QLabel *>())
                texts << label->text();
            EXPECT_TRUE(texts.contains(c.title)) << texts.join(QLatin1Char('|')).toStdString();
        }
        // Runs after the inner block has destroyed the view and state, so neither outlives the
        // platform it was built under, and later tests do not inherit it.
        Platform::setCurrent(nullptr);
    }
}

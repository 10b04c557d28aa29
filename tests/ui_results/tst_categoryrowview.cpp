/*
 * Checks the category row of the results screen, together with the size text of a single item. A
 * test describes a category as a CategorySpec; RowFixture builds it and shows a row over it, and
 * from then on the two act on each other: clicks in the row change the category, and changes to
 * the category show in the row. The item list does not exist until the row is first opened, so
 * tests that touch item lines call expand() first. Results are read back from the category, from
 * the row's texts and from the pixels of the drawn boxes.
 */
#include "ResultsTestSupport.h"

#include "platform/Formatting.h"
#include "support/TempHome.h"
#include "ui/kit/SymbolTextLabel.h"
#include "ui/kit/Theme.h"
#include "ui/results/CategoryItemDelegate.h"
#include "ui/results/CategoryItemList.h"
#include "ui/results/CategoryRowView.h"
#include "ui/results/PressableArea.h"
#include "ui/results/RevealArea.h"
#include "ui/results/SizeLabel.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace ResultsTest;

namespace {

// One row on screen, wide enough for its header, with its category.
struct RowFixture {
    // The row takes a reference to the category, so the category has to be built first. The
    // members are initialised in the order they are declared, not in the order written here.
    explicit RowFixture(const CategorySpec &spec, int width = 700)
        : category(makeCategory(spec))
        , row(*category) {
        // The row is a window of its own here, with no parent layout to size it, so its height is
        // set by hand from the size hint.
        row.resize(width, row.sizeHint().height());
        row.show();
    }

    // Opens the row and waits until its detail is fully shown and laid out.
    void expand() {
        // Opening goes through the category, not through a click, so tests of other behaviour do
        // not depend on the header working.
        category->setExpanded(true);
        ASSERT_TRUE(waitFor([this] {
            // The size hint changes while the detail is being revealed, so the row is fitted again
            // at each poll. Without this the list might be laid out in the height of the closed
            // row.
            row.resize(row.width(), row.sizeHint().height());
            return row.detailArea()->progress() == 1.0 && row.itemList() &&
                   row.itemList()->width() > 0 && row.itemList()->lineRect(0).height() > 0;
        }));
    }

    // Null until the row has been opened once; index() goes through it and therefore needs an
    // opened row too.
    CategoryItemList *list() const { return row.itemList(); }
    QModelIndex index(int row) const { return list()->model()->index(row, 0); }

    // The order matters when the fixture goes away: members are destroyed from the last to the
    // first, so the row goes before the category it refers to, and the temporary home goes last.
    TempHome home;
    std::unique_ptr<CleanupCategory> category;
    CategoryRowView row;
};

// The three sizes differ and add up to 1000 + 2000 + 3000 = 6000, the total expected in the
// header.
CategorySpec threeTrashItems() {
    return {QStringLiteral("caches"),
            RiskTier::Safe,
            {trashItem(QStringLiteral("/r"), QStringLiteral("a"), 1000),
             trashItem(QStringLiteral("/r"), QStringLiteral("b"), 2000),
             trashItem(QStringLiteral("/r"), QStringLiteral("c"), 3000)}};
}

} // namespace

// Snapshots and unavailable simulators are the two actions whose size is an estimate. For them a
// size of zero or less reads "size varies" and a positive one gets "~" and "(estimate)". The other
// actions show the plain byte count, even for 0.
TEST(SizeLabel, EstimatesOnlyForSnapshotsAndUnavailableSimulators) {
    // The sizes 0, -5 and 1 sit around the border: 0 and -5 count as unknown, while 1 is the
    // smallest size that is shown as an estimate.
    const struct {
        CleanupAction action;
        qint64 size;
        QString expected;
    } cases[] = {
        {CleanupActions::TmutilSnapshot{QStringLiteral("2025-03-01-140509")}, 0,
         QStringLiteral("size varies")},
        {CleanupActions::TmutilSnapshot{QStringLiteral("2025-03-01-140509")}, -5,
         QStringLiteral("size varies")},
        {CleanupActions::TmutilSnapshot{QStringLiteral("2025-03-01-140509")}, 5'000'000,
         QStringLiteral("~") + Formatting::byteCount(5'000'000) + QStringLiteral(" (estimate)")},
        {CleanupActions::SimctlDeleteUnavailable{}, 0, QStringLiteral("size varies")},
        {CleanupActions::SimctlDeleteUnavailable{}, 1,
         QStringLiteral("~") + Formatting::byteCount(1) + QStringLiteral(" (estimate)")},
        {CleanupActions::Trash{}, 0, Formatting::byteCount(0)},
        {CleanupActions::EmptyTrashDirect{}, 0, Formatting::byteCount(0)},
        {CleanupActions::AdminPermanentDelete{}, 1'500'000, Formatting::byteCount(1'500'000)},
        {CleanupActions::SimctlDeleteRuntime{QStringLiteral("X")}, 0, Formatting::byteCount(0)},
    };
    for (const auto &c : cases) {
        // Id and name stay the same throughout, so a different label can come from the action or
        // the size alone.
        const CleanupItem item =
            actionItem(QStringLiteral("i"), QStringLiteral("i"), c.size, c.action);
        EXPECT_EQ(sizeLabel(item), c.expected) << c.expected.toStdString();
    }
}

TEST(CategoryRowView, SelectAllAgainstAPartialSelection) {
    RowFixture f(threeTrashItems());
    EXPECT_EQ(f.row.sizeText(), Formatting::byteCount(6000));
    EXPECT_EQ(f.row.selectedText(), QString());
    EXPECT_FALSE(f.row.selectAllBox()->isChecked());

    f.expand();
    // Kept as the reference for an unticked box. It is drawn before any click, and the boxes are
    // compared with it again at the end.
    const QImage unticked = boxImage(f.list(), 0);
    // One item ticked: a count of 1, and no mixed state on the select-all box.
    clickBox(f.list(), 1);
    EXPECT_EQ(f.category->selectedIDs(), QSet<QString>{f.category->items().at(1).id});
    EXPECT_EQ(f.row.selectedText(), QStringLiteral("1 selected"));
    EXPECT_FALSE(f.row.selectAllBox()->isChecked());
    // Asked separately because checkState() can also report a partial tick, which is the state
    // being ruled out.
    EXPECT_EQ(f.row.selectAllBox()->checkState(), Qt::Unchecked);

    // Select-all on a partial selection selects everything …
    click(f.row.selectAllBox());
    EXPECT_TRUE(f.category->allSelected());
    EXPECT_EQ(f.row.selectedText(), QStringLiteral("3 selected"));
    EXPECT_TRUE(f.row.selectAllBox()->isChecked());
    const QImage ticked = boxImage(f.list(), 0);
    EXPECT_NE(ticked, unticked) << "a ticked box is drawn differently";
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(isTicked(f.list(), i)) << i;
        EXPECT_EQ(boxImage(f.list(), i), ticked) << i;
    }

    // … and on a full one clears it.
    click(f.row.selectAllBox());
    EXPECT_TRUE(f.category->selectedIDs().isEmpty());
    EXPECT_EQ(f.row.selectedText(), QString());
    EXPECT_FALSE(f.row.selectAllBox()->isChecked());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(isTicked(f.list(), i)) << i;
        // Equal to the picture from before the first click, so ticking and unticking leaves no
        // trace such as a highlight in the box.
        EXPECT_EQ(boxImage(f.list(), i), unticked) << i;
    }
}

TEST(CategoryRowView, SelectionMadeElsewhereShowsInTheRow) {
    RowFixture f(threeTrashItems());
    f.expand();
    CategoryItemList *before = f.list();
    // Connected after the row is open, so signals sent while the list was being filled are not
    // counted.
    QSignalSpy changes(before->model(), &QAbstractItemModel::dataChanged);
    f.category->setSelectedIDs({f.category->items().at(0).id, f.category->items().at(2).id});
    EXPECT_EQ(f.row.selectedText(), QStringLiteral("2 selected"));
    EXPECT_TRUE(isTicked(f.list(), 0));
    EXPECT_FALSE(isTicked(f.list(), 1));
    EXPECT_TRUE(isTicked(f.list(), 2));
    EXPECT_NE(boxImage(f.list(), 0), boxImage(f.list(), 1));
    // One change of the model for the whole selection, in the same list.
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(f.list(), before);
}

TEST(CategoryRowView, ClickingAnItemLineTogglesItButANonActionableLineTakesNoClick) {
    // The last argument of the second item makes it non-actionable, although its action is an
    // ordinary move to the Trash. That flag, not the action, takes the box away.
    RowFixture f({QStringLiteral("runtimes"),
                  RiskTier::Caution,
                  {trashItem(QStringLiteral("/r"), QStringLiteral("iOS 17.2"), 7000),
                   actionItem(QStringLiteral("held"), QStringLiteral("watchOS 10 — no Xcode"), 5000,
                              CleanupActions::Trash{}, false)}});
    f.expand();
    CategoryItemList *list = f.list();
    EXPECT_TRUE(f.index(0).flags() & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(f.index(1).flags() & Qt::ItemIsUserCheckable);
    // An invalid value for the check state is how a Qt model says that an item has no box;
    // Qt::Unchecked would still draw an empty one.
    EXPECT_FALSE(f.index(1).data(Qt::CheckStateRole).isValid()) << "no box for a held item";

    const QString id = f.category->items().at(0).id;
    clickList(list, list->nameRect(0).center());
    EXPECT_EQ(f.category->selectedIDs(), QSet<QString>{id});
    EXPECT_TRUE(isTicked(list, 0));
    // The empty space between name and size counts as the line too.
    const QRect actionable = list->lineRect(0);
    clickList(list, QPoint(actionable.right() - 80, actionable.center().y()));
    EXPECT_TRUE(f.category->selectedIDs().isEmpty());
    EXPECT_FALSE(isTicked(list, 0));
    // So does the space bar on the current line.
    list->setFocus();
    list->setCurrentIndex(f.index(0));
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(f.category->selectedIDs(), QSet<QString>{id});
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(f.category->selectedIDs().isEmpty());

    const QRect held = list->lineRect(1);
    clickList(list, list->nameRect(1).center());
    clickList(list, QPoint(held.right() - 5, held.center().y()));
    EXPECT_TRUE(f.category->selectedIDs().isEmpty());
    // The click helper hands a click nobody takes on to the parent widgets. A click on a held line
    // must not end up closing the row that way.
    EXPECT_TRUE(f.category->isExpanded());

    // Select-all includes the item without a box, and counts it.
    click(f.row.selectAllBox());
    EXPECT_EQ(f.category->selectedIDs().size(), 2);
    EXPECT_EQ(f.row.selectedText(), QStringLiteral("2 selected"));
}

TEST(CategoryRowView, DividersAreIndentedAndNoneFollowsTheLastItem) {
    RowFixture f(threeTrashItems());
    f.expand();
    CategoryItemList *list = f.list();
    ASSERT_EQ(list->model()->rowCount(), 3);
    // Draw the list alone on white and look at the bottom row of pixels of
    // each line.
    QWidget *viewport = list->viewport();
    // The image starts white and the empty render flags leave out the window background, so a
    // pixel that is not white was painted by the list itself.
    QImage image(viewport->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    viewport->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(list->height(), list->lineRect(2).bottom())
        << "the list ends with the last line's padding, not with a divider's space";
    for (int i = 0; i < 3; ++i) {
        const bool last = i == 2;
        // QRect::bottom() is the last row inside the rectangle, top + height - 1. The list is as
        // tall as that number for the last line, so the line's final pixel row falls just outside
        // the image. With a bottom of 89 the image has rows 0 to 88, and reading row 89 would be
        // out of range; qMin picks 88.
        const int bottom = qMin(list->lineRect(i).bottom(), image.height() - 1);
        // Two probes on either side of the indent: 10 pixels before it, below the box, has to stay
        // white, and 10 pixels after it, below the name, shows the divider if there is one.
        const QRgb underBox = image.pixel(CategoryItemDelegate::dividerIndent - 10, bottom);
        const QRgb underName = image.pixel(CategoryItemDelegate::dividerIndent + 10, bottom);
        EXPECT_EQ(underBox, QColor(Qt::white).rgb()) << i;
        if (last)
            EXPECT_EQ(underName, QColor(Qt::white).rgb()) << i;
        else
            EXPECT_LT(qGray(underName), 255) << i;
    }
}

TEST(CategoryRowView, HeaderAndChevronOpenAndCloseTheRow) {
    RowFixture f(threeTrashItems());
    EXPECT_EQ(f.row.chevronSymbol(), QStringLiteral("chevron.down"));
    EXPECT_EQ(f.row.itemList(), nullptr) << "the list is made on first opening";

    // A click on the header's empty space, and one on its name, which passes
    // the click on.
    click(f.row.header(), QPoint(f.row.width() / 2, 4));
    EXPECT_TRUE(f.category->isExpanded());
    EXPECT_EQ(f.row.chevronSymbol(), QStringLiteral("chevron.up"));
    ASSERT_NE(f.row.itemList(), nullptr);
    EXPECT_EQ(f.row.itemList()->model()->rowCount(), 3);
    // Takes the first label found in the header as the name. A label does not take the click, so
    // it travels up to the header, which closes the row.
    auto *name = f.row.header()->findChild<QLabel *>();
    ASSERT_NE(name, nullptr);
    click(name);
    EXPECT_FALSE(f.category->isExpanded());
    EXPECT_EQ(f.row.chevronSymbol(), QStringLiteral("chevron.down"));
    // The category counts as closed at once, but the detail area is still visible for a while as
    // it slides shut, hence the wait.
    EXPECT_TRUE(waitFor([&] { return !f.row.detailArea()->isVisible(); }));

    // The chevron must keep the click to itself. If the header got it as well, the row would be
    // toggled twice and end up as it was.
    click(f.row.chevronButton());
    EXPECT_TRUE(f.category->isExpanded());
    click(f.row.chevronButton());
    EXPECT_FALSE(f.category->isExpanded());
}

TEST(CategoryRowView, ACategoryWithoutItemsCannotBeOpenedOrSelected) {
    for (const bool failed : {false, true}) {
        RowFixture f({QStringLiteral("empty"), RiskTier::Safe, {}});
        // Set after the row was built, so the size text has to follow the change from "Nothing
        // found" to "Couldn't scan".
        if (failed)
            f.category->setScanError(QStringLiteral("Permission denied"));
        EXPECT_EQ(f.row.sizeText(),
                  failed ? QStringLiteral("Couldn't scan") : QStringLiteral("Nothing found"));
        EXPECT_FALSE(f.row.selectAllBox()->isEnabled());
        EXPECT_FALSE(f.row.chevronButton()->isEnabled());
        // The same spot opens a row that has items, so the click does reach the header here and is
        // turned down for lack of items.
        click(f.row.header(), QPoint(f.row.width() / 2, 4));
        EXPECT_FALSE(f.category->isExpanded());
        EXPECT_EQ(f.row.selectedText(), QString());
    }
}

TEST(CategoryRowView, ScanErrorShowsInTheOpenRow) {
    RowFixture f(threeTrashItems());
    // An error together with items means a partly successful scan: the row can still be opened,
    // and the message appears above what was found or below it, inside the detail.
    f.category->setScanError(QStringLiteral("Some folders could not be read"));
    f.expand();
    ASSERT_NE(f.row.scanErrorLabel(), nullptr);
    // isVisibleTo() asks whether the label would show if the row did, so the answer does not
    // depend on the window itself.
    EXPECT_TRUE(f.row.scanErrorLabel()->isVisibleTo(&f.row));
    EXPECT_EQ(f.row.scanErrorLabel()->text(), QStringLiteral("Some folders could not be read"));
    EXPECT_EQ(f.row.scanErrorLabel()->symbol(), QStringLiteral("exclamationmark.triangle"));
    // Clearing the error hides the label but does not delete it, so it can still be asked
    // afterwards.
    f.category->setScanError(std::nullopt);
    EXPECT_FALSE(f.row.scanErrorLabel()->isVisibleTo(&f.row));
}

TEST(CategoryRowView, ExplanationCaptionsAreUpperCaseAndNameTheTier) {
    const struct {
        RiskTier tier;
        QString why;
    } cases[] = {{RiskTier::Safe, QStringLiteral("WHY IT'S SAFE")},
                 {RiskTier::Caution, QStringLiteral("WHY IT'S CAUTION")},
                 {RiskTier::Advanced, QStringLiteral("WHY IT'S ADVANCED")}};
    for (const auto &c : cases) {
        CategorySpec spec = threeTrashItems();
        spec.tier = c.tier;
        RowFixture f(spec);
        f.expand();
        // The first and last caption are fixed; the middle one is made from the tier.
        EXPECT_EQ(f.row.explanationCaptions(), (QStringList{QStringLiteral("WHAT THIS IS"), c.why,
                                                            QStringLiteral("IF YOU CLEAR IT")}));
    }
}

TEST(CategoryRowView, LongNamesAreShortenedInTheMiddleOrWrapped) {
    const QString longName = QStringLiteral("com.example.") + QString(60, QLatin1Char('x')) +
                             QStringLiteral(".helper-that-ends-here");
    // Both items carry the same 94-character name in a row 300 wide. The first has a box and is
    // shortened, the second has none and wraps.
    RowFixture f(
        {QStringLiteral("caches"),
         RiskTier::Safe,
         {trashItem(QStringLiteral("/r"), longName, 1000),
          actionItem(QStringLiteral("held"), longName, 1000, CleanupActions::Trash{}, false)}},
        300);
    f.expand();
    CategoryItemList *list = f.list();
    // With uniform sizes a list view measures one line and uses its height for the rest, which
    // would cut off the wrapped name.
    EXPECT_FALSE(list->uniformItemSizes()) << "a held item's name wraps";

    const QString shown = list->shownName(0);
    EXPECT_NE(shown, longName);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("com.example."))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("ends-here"))) << shown.toStdString();
    // 0x2026 is the ellipsis. With the start and the end of the name both kept, it must stand in
    // the middle.
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();

    EXPECT_EQ(list->shownName(1), longName);
    // The margin of 10 pixels keeps a small difference, such as a divider's space, from passing as
    // a second line of text.
    EXPECT_GT(list->lineRect(1).height(), list->lineRect(0).height() + 10)
        << "the name of an item without a box wraps onto more lines";
    EXPECT_EQ(list->height(), list->lineRect(0).height() + list->lineRect(1).height());
}

TEST(CategoryRowView, NewItemsReplaceTheLinesOfAnOpenRow) {
    RowFixture f(threeTrashItems());
    f.expand();
    CategoryItemList *list = f.list();
    f.category->setItems({trashItem(QStringLiteral("/r"), QStringLiteral("only"), 10)});
    // The list widget stays and its model is refilled, so pointers to the list remain valid across
    // setItems().
    EXPECT_EQ(f.list(), list);
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(f.index(0).data().toString(), QStringLiteral("only"));
    EXPECT_EQ(list->heightForWidth(list->width()),
              list->delegate().rowHeight(f.index(0), list->width()))
        << "a single line has no divider";
    EXPECT_EQ(f.row.sizeText(), Formatting::byteCount(10));
}

TEST(CategoryRowView, HundredsOfItemsAreOneListTickedInOneChange) {
    CategorySpec spec{QStringLiteral("caches"), RiskTier::Safe, {}};
    for (int i = 0; i < 500; ++i)
        spec.items.append(trashItem(QStringLiteral("/r"), QStringLiteral("child-%1").arg(i), i));
    RowFixture f(spec);
    f.expand();
    CategoryItemList *list = f.list();
    ASSERT_EQ(list->model()->rowCount(), 500);
    // All 500 items have a box and so a single-line name. That permits uniform sizes, which spare
    // the view from measuring each line.
    EXPECT_TRUE(list->uniformItemSizes());
    EXPECT_EQ(list->height(), list->lineRect(499).bottom());

    // Starts select-all from a partial selection. The spy is created after this click, so the
    // click's own change is not counted.
    clickBox(list, 250);
    EXPECT_EQ(f.row.selectedText(), QStringLiteral("1 selected"));
    QSignalSpy changes(list->model(), &QAbstractItemModel::dataChanged);
    click(f.row.selectAllBox());
    EXPECT_EQ(f.row.selectedText(), QStringLiteral("500 selected"));
    EXPECT_TRUE(isTicked(list, 499));
    EXPECT_EQ(changes.size(), 1) << "select-all is one change of the model";

    // Closing and opening again keeps the list.
    f.category->setExpanded(false);
    // Opened again without waiting for the closing to finish, so reopening has to cope with a
    // detail that may still be moving.
    f.expand();
    EXPECT_EQ(f.list(), list);
}

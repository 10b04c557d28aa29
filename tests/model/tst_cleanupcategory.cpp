/*
 * Checks a cleanup category through its public setters, getters and signals. Tests start from
 * category(), which builds a fixed definition and fills it with items made by item(). They then
 * change the items or the selection and read the totals back, so a total kept from before the
 * change would show up as a wrong number. Signal spies are attached after that setup, so they
 * count only what the test itself does.
 */
#include "core/model/CleanupCategory.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The id also fills the second field and ends the path, so tests can tell items apart by one short
// string: "a" lies at "/x/a".
CleanupItem item(const QString &id, qint64 size, bool actionable = true) {
    return {id, id, QStringLiteral("/x/") + id, size, CleanupActions::Trash{}, actionable};
}

std::unique_ptr<CleanupCategory> category(QList<CleanupItem> items = {}) {
    auto c = std::make_unique<CleanupCategory>(
        CleanupCategory::Definition{.id = QStringLiteral("c"),
                                    .name = QStringLiteral("C"),
                                    .icon = QStringLiteral("trash"),
                                    .tier = RiskTier::Safe});
    // This runs before a test can attach a spy, so the first setItems() is never counted.
    c->setItems(std::move(items));
    return c;
}

} // namespace

TEST(CleanupCategory, EmptyCategoryHasZeroTotalsAndNothingToSelect) {
    auto c = category();
    EXPECT_EQ(c->totalSize(), 0);
    EXPECT_EQ(c->selectedSize(), 0);
    EXPECT_TRUE(c->selectedItems().isEmpty());
    // No items are selected out of none, yet an empty category must not count as fully selected.
    EXPECT_FALSE(c->allSelected());
    c->toggleSelectAll();
    EXPECT_TRUE(c->selectedIDs().isEmpty());
}

TEST(CleanupCategory, TotalsFollowTheSelectionOnEveryRead) {
    auto c = category({item(QStringLiteral("a"), 100), item(QStringLiteral("b"), 20),
                       item(QStringLiteral("c"), 3)});
    EXPECT_EQ(c->totalSize(), 123);
    c->setSelectedIDs({QStringLiteral("c"), QStringLiteral("a")});
    // 100 + 3: the item of size 20 is not selected.
    EXPECT_EQ(c->selectedSize(), 103);
    EXPECT_EQ(c->selectedCount(), 2);
    EXPECT_FALSE(c->allSelected());

    // Selection order does not matter: items keep their own order.
    const QList<CleanupItem> selected = c->selectedItems();
    ASSERT_EQ(selected.size(), 2);
    EXPECT_EQ(selected[0].id, QStringLiteral("a"));
    EXPECT_EQ(selected[1].id, QStringLiteral("c"));

    // Item "a" comes back with size 7 instead of 100, so a sum remembered by id would be caught.
    // The selection is set again afterwards, so the test does not depend on what setItems() does
    // to the old one.
    c->setItems({item(QStringLiteral("a"), 7)});
    c->setSelectedIDs({QStringLiteral("a")});
    EXPECT_EQ(c->totalSize(), 7);
    EXPECT_EQ(c->selectedSize(), 7);
    EXPECT_EQ(c->selectedCount(), 1);
    EXPECT_TRUE(c->allSelected());
    c->setSelectedIDs({});
    EXPECT_EQ(c->selectedSize(), 0);
    EXPECT_EQ(c->selectedCount(), 0);
}

TEST(CleanupCategory, ToggleSelectAllSelectsEveryItemThenNone) {
    auto c = category({item(QStringLiteral("a"), 1), item(QStringLiteral("b"), 2, false),
                       item(QStringLiteral("c"), 3)});
    // With two of three items selected, the first toggle has to complete the selection, not clear
    // it.
    c->setSelectedIDs({QStringLiteral("a"), QStringLiteral("c")});
    QSignalSpy changes(c.get(), &CleanupCategory::selectedIDsChanged);

    c->toggleSelectAll();
    EXPECT_EQ(c->selectedIDs(),
              (QSet<QString>{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}))
        << "items that cannot be selected one by one are still included";
    EXPECT_TRUE(c->allSelected());
    c->toggleSelectAll();
    EXPECT_TRUE(c->selectedIDs().isEmpty());
    EXPECT_EQ(changes.count(), 2) << "each toggle replaces the selection in one assignment";
}

TEST(CleanupCategory, EveryObservableFieldNotifies) {
    auto c = category();
    QSignalSpy changed(c.get(), &CleanupCategory::changed);
    QSignalSpy items(c.get(), &CleanupCategory::itemsChanged);
    QSignalSpy selection(c.get(), &CleanupCategory::selectedIDsChanged);
    QSignalSpy expanded(c.get(), &CleanupCategory::expandedChanged);
    QSignalSpy error(c.get(), &CleanupCategory::scanErrorChanged);

    c->setItems({item(QStringLiteral("a"), 1)});
    c->setSelectedIDs({});
    c->setExpanded(true);
    c->setScanError(QStringLiteral("x"));
    EXPECT_EQ(items.count(), 1);
    EXPECT_EQ(selection.count(), 1) << "re-setting an empty selection still notifies";
    EXPECT_EQ(expanded.count(), 1);
    EXPECT_EQ(error.count(), 1);
    // One for each of the four setter calls above, on top of the field's own signal.
    EXPECT_EQ(changed.count(), 4);
    EXPECT_TRUE(c->isExpanded());
    EXPECT_EQ(c->scanError(), QStringLiteral("x"));
}

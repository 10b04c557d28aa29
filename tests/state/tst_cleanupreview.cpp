/*
 * Checks what is derived from a set of categories before a clean: the review, with its lists of
 * permanent removals and of categories needing an extra acknowledgement, and the selection value
 * used to tell whether such a review would still read the same. Items and selections are set by
 * hand, so no scan, AppState or real file is involved. Reviews refer to categories by plain
 * pointer, so the owning vector in each test has to outlive them.
 */
#include "core/model/CleanupCategory.h"
#include "core/state/CleanupReview.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The id also serves as name and path, and the size is fixed, so two items differ by id and action
// alone unless a test edits them.
CleanupItem item(const QString &id, CleanupAction action) {
    return {id, id, id, 1000, std::move(action), true};
}

// The definition has no scan callback or allowed roots, so these categories are for reading only;
// their items come from setItems.
std::unique_ptr<CleanupCategory> category(const QString &id, RiskTier tier,
                                          QList<CleanupItem> items) {
    auto made = std::make_unique<CleanupCategory>(
        CleanupCategory::Definition{.id = id, .name = id, .tier = tier});
    made->setItems(std::move(items));
    return made;
}

} // namespace

TEST(CleanupReview, ListsPermanentItemsAndCategoriesToAcknowledgeInOrder) {
    using namespace CleanupActions;
    std::vector<std::unique_ptr<CleanupCategory>> owned;
    // A safe category that mixes both kinds of removal: the second item is permanent even though
    // the tier is Safe, so permanence has to be judged by the item's action and not by its
    // category.
    owned.push_back(category(QStringLiteral("caches"), RiskTier::Safe,
                             {item(QStringLiteral("/c/a"), Trash{}),
                              item(QStringLiteral("/c/sys"), AdminPermanentDelete{})}));
    // Both its tier and its action would put it in the review's lists, but nothing in it is
    // selected, so it must appear in none of them.
    owned.push_back(category(QStringLiteral("unselected"), RiskTier::Advanced,
                             {item(QStringLiteral("/u/x"), EmptyTrashDirect{})}));
    // Only the snapshot gets selected, so the kept item must not count.
    owned.push_back(category(QStringLiteral("snapshots"), RiskTier::Caution,
                             {item(QStringLiteral("snap"), TmutilSnapshot{QStringLiteral("d")}),
                              item(QStringLiteral("/s/kept"), Trash{})}));
    // The reverse of the first category: an advanced tier whose item merely goes to the Trash, so
    // it needs acknowledging but adds no permanent item.
    owned.push_back(category(QStringLiteral("docker"), RiskTier::Advanced,
                             {item(QStringLiteral("/d/vm"), Trash{})}));
    QList<CleanupCategory *> categories;
    for (const auto &entry : owned)
        categories.append(entry.get());
    owned[0]->setSelectedIDs({QStringLiteral("/c/a"), QStringLiteral("/c/sys")});
    owned[2]->setSelectedIDs({QStringLiteral("snap")});
    owned[3]->setSelectedIDs({QStringLiteral("/d/vm")});

    const CleanupReview::Review review = CleanupReview::review(categories);
    EXPECT_EQ(review.selectedCategories,
              (QList<CleanupCategory *>{owned[0].get(), owned[2].get(), owned[3].get()}));
    // Of the four selected items, /c/a and /d/vm go to the Trash; /c/sys and the snapshot remain,
    // in category order.
    ASSERT_EQ(review.permanentItems.size(), 2);
    EXPECT_EQ(review.permanentItems[0].category, owned[0].get());
    EXPECT_EQ(review.permanentItems[0].item.id, QStringLiteral("/c/sys"));
    EXPECT_EQ(review.permanentItems[1].category, owned[2].get());
    EXPECT_EQ(review.permanentItems[1].item.id, QStringLiteral("snap"));
    EXPECT_EQ(review.nonSafeCategories, (QList<CleanupCategory *>{owned[2].get(), owned[3].get()}));

    struct Case {
        bool responsibility;
        bool advanced;
        bool expected;
    };
    // With non-safe categories selected both acknowledgements are required, so just one of the
    // four combinations passes.
    for (const Case &c : {Case{false, false, false}, Case{false, true, false},
                          Case{true, false, false}, Case{true, true, true}})
        EXPECT_EQ(review.canConfirm(c.responsibility, c.advanced), c.expected);

    // Only safe categories selected: the responsibility alone suffices.
    owned[2]->setSelectedIDs({});
    // Caches is now the only category with a selection. Its permanent item is still selected, yet
    // it asks for no advanced acknowledgement: that depends on the tier.
    owned[3]->setSelectedIDs({});
    const CleanupReview::Review safe = CleanupReview::review(categories);
    EXPECT_TRUE(safe.nonSafeCategories.isEmpty());
    EXPECT_TRUE(safe.canConfirm(true, false));
    EXPECT_FALSE(safe.canConfirm(false, true));

    // Nothing selected: nothing to list.
    owned[0]->setSelectedIDs({});
    const CleanupReview::Review none = CleanupReview::review(categories);
    EXPECT_TRUE(none.selectedCategories.isEmpty());
    EXPECT_TRUE(none.permanentItems.isEmpty());
}

// Two selections compare equal exactly when a review of them reads the same:
// a change of selection, of an item's size, name or kind of removal, or of
// the categories themselves makes them differ; taking a fresh copy of an
// unchanged state does not.
TEST(CleanupReview, SelectionsDifferExactlyWhenWhatTheReviewReadsChanges) {
    using namespace CleanupActions;
    std::vector<std::unique_ptr<CleanupCategory>> owned;
    owned.push_back(
        category(QStringLiteral("caches"), RiskTier::Safe,
                 {item(QStringLiteral("/c/a"), Trash{}), item(QStringLiteral("/c/b"), Trash{})}));
    owned.push_back(category(QStringLiteral("logs"), RiskTier::Caution,
                             {item(QStringLiteral("/l/a"), Trash{})}));
    const QList<CleanupCategory *> categories{owned[0].get(), owned[1].get()};
    owned[0]->setSelectedIDs({QStringLiteral("/c/a")});
    const QList<CleanupReview::CategorySelection> before = CleanupReview::selectionOf(categories);
    // Two separate calls on an untouched state must give equal values, so the comparison has to go
    // by content.
    EXPECT_EQ(CleanupReview::selectionOf(categories), before);

    // Each change is kept as a function and applied later, inside the loop, so that every case can
    // start from the same restored state.
    struct Case {
        const char *change;
        std::function<void()> apply;
    };
    const QList<Case> cases{
        {"another item selected",
         [&] {
             owned[0]->setSelectedIDs({QStringLiteral("/c/a"), QStringLiteral("/c/b")});
         }},
        {"a selection in another category",
         [&] { owned[1]->setSelectedIDs({QStringLiteral("/l/a")}); }},
        {"an item's size",
         [&] {
             // The id stays the same and only the size moves, from 1000 to 5000. The selection is
             // set again after setItems so that it matches the baseline and the size is the sole
             // difference.
             CleanupItem bigger = item(QStringLiteral("/c/a"), Trash{});
             bigger.sizeBytes = 5000;
             owned[0]->setItems({bigger, item(QStringLiteral("/c/b"), Trash{})});
             owned[0]->setSelectedIDs({QStringLiteral("/c/a")});
         }},
        {"an item's kind of removal",
         [&] {
             owned[0]->setItems({item(QStringLiteral("/c/a"), AdminPermanentDelete{}),
                                 item(QStringLiteral("/c/b"), Trash{})});
             owned[0]->setSelectedIDs({QStringLiteral("/c/a")});
         }},
        {"an item's name",
         [&] {
             CleanupItem renamed = item(QStringLiteral("/c/a"), Trash{});
             // Only the shown name changes; id and path stay as they were.
             renamed.displayName = QStringLiteral("renamed");
             owned[0]->setItems({renamed, item(QStringLiteral("/c/b"), Trash{})});
             owned[0]->setSelectedIDs({QStringLiteral("/c/a")});
         }},
    };
    for (const Case &c : cases) {
        // Undoes the previous case, including the selection the second one makes in logs. The
        // equality check that follows proves the reset worked; without it, a leftover difference
        // could make the next case pass for the wrong reason.
        owned[0]->setItems(
            {item(QStringLiteral("/c/a"), Trash{}), item(QStringLiteral("/c/b"), Trash{})});
        owned[0]->setSelectedIDs({QStringLiteral("/c/a")});
        owned[1]->setSelectedIDs({});
        ASSERT_EQ(CleanupReview::selectionOf(categories), before) << c.change;
        c.apply();
        EXPECT_NE(CleanupReview::selectionOf(categories), before) << c.change;
    }

    // The same items and selection in other categories are another selection.
    EXPECT_NE(CleanupReview::selectionOf({owned[1].get(), owned[0].get()}),
              CleanupReview::selectionOf(categories));
}

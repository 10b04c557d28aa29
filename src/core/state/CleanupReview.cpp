/*
 * Works out what a clean would do with the current selection. review() goes through the categories
 * once and sorts what is selected into lists, from which canConfirm() reads whether the second
 * acknowledgement is needed. selectionOf() takes a snapshot that operator== can compare with a
 * later one.
 */
#include "core/state/CleanupReview.h"

#include "core/model/CleanupCategory.h"

#include <algorithm>
#include <variant>

bool CleanupReview::isPermanent(const CleanupItem &item) {
    return !std::holds_alternative<CleanupActions::Trash>(item.action);
}

namespace {

bool readTheSame(const CleanupItem &a, const CleanupItem &b) {
    // Only the kind of action is compared, by the variant's index: two actions of one kind with
    // different contents read the same.
    return a.id == b.id && a.displayName == b.displayName && a.path == b.path &&
           a.sizeBytes == b.sizeBytes && a.action.index() == b.action.index() &&
           a.isActionable == b.isActionable;
}

} // namespace

bool CleanupReview::operator==(const CategorySelection &a, const CategorySelection &b) {
    if (a.category != b.category || a.selectedIDs != b.selectedIDs)
        return false;
    // Lists still shared with the category are the same items, however
    // many; only a list the category has replaced is read item by item.
    if (a.items.size() == b.items.size() && a.items.constData() == b.items.constData())
        return true;
    // Given both ends, std::equal also returns false when the lengths differ.
    return std::equal(a.items.cbegin(), a.items.cend(), b.items.cbegin(), b.items.cend(),
                      readTheSame);
}

QList<CleanupReview::CategorySelection>
CleanupReview::selectionOf(const QList<CleanupCategory *> &categories) {
    // Categories with nothing selected are kept too, so snapshots of one category list match
    // position by position.
    QList<CategorySelection> selection;
    selection.reserve(categories.size());
    for (const CleanupCategory *category : categories)
        selection.append({category, category->items(), category->selectedIDs()});
    return selection;
}

CleanupReview::Review CleanupReview::review(const QList<CleanupCategory *> &categories) {
    Review result;
    for (CleanupCategory *category : categories) {
        if (category->selectedIDs().isEmpty())
            continue;
        result.selectedCategories.append(category);
        if (category->tier() != RiskTier::Safe)
            result.nonSafeCategories.append(category);
        for (const CleanupItem &item : category->selectedItems()) {
            if (isPermanent(item))
                result.permanentItems.append({category, item});
        }
    }
    return result;
}

bool CleanupReview::Review::canConfirm(bool responsibilityAcknowledged,
                                       bool advancedAcknowledged) const {
    // With only safe categories selected, (true, false) passes; one that is not safe makes the
    // same call fail.
    return responsibilityAcknowledged && (nonSafeCategories.isEmpty() || advancedAcknowledged);
}

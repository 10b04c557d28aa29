#include "core/state/CleanupReview.h"

#include "core/model/CleanupCategory.h"

#include <variant>

bool CleanupReview::isPermanent(const CleanupItem &item) {
    return !std::holds_alternative<CleanupActions::Trash>(item.action);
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
    return responsibilityAcknowledged && (nonSafeCategories.isEmpty() || advancedAcknowledged);
}

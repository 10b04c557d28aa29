#pragma once

#include "core/model/CleanupItem.h"

#include <QList>

class CleanupCategory;

// The rules of the last step before a clean, shared by the confirmation
// sheet and the command line: which selected items are removed permanently
// instead of going to the Trash, which selected categories need their
// consequences acknowledged, and when the clean may go ahead.
//
// Reads the categories' selections: call it where they live (the interface
// thread).
namespace CleanupReview {

// A selected item that does not go through the Trash, with its category.
struct PermanentItem {
    CleanupCategory *category;
    CleanupItem item;
};

struct Review {
    // The categories with a selection, in the order given.
    QList<CleanupCategory *> selectedCategories;
    // Every selected item whose action is anything but a move to the Trash,
    // category by category, in item order.
    QList<PermanentItem> permanentItems;
    // The selected categories that are not safe: their consequences must be
    // acknowledged before the clean.
    QList<CleanupCategory *> nonSafeCategories;

    // The responsibility is acknowledged, and so are the consequences when a
    // category that is not safe is selected.
    bool canConfirm(bool responsibilityAcknowledged, bool advancedAcknowledged) const;
};

// Whether removing `item` cannot be undone from the Trash.
bool isPermanent(const CleanupItem &item);

// The review of the current selection of `categories`.
Review review(const QList<CleanupCategory *> &categories);

} // namespace CleanupReview

#pragma once

#include "core/model/CleanupItem.h"

#include <QList>
#include <QSet>
#include <QString>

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

// What a review reads from one category: its items and which are selected.
// Taking one costs little: the lists are shared with the category.
struct CategorySelection {
    const CleanupCategory *category;
    QList<CleanupItem> items;
    QSet<QString> selectedIDs;
};

// Equal when it is the same category with the same selection of items that
// read the same: id, name, path, size, kind of removal and whether it can be
// removed at all.
bool operator==(const CategorySelection &a, const CategorySelection &b);

// The selection of every category, in order: a review (and anything shown
// from it) of two equal lists reads the same.
QList<CategorySelection> selectionOf(const QList<CleanupCategory *> &categories);

// Whether removing `item` cannot be undone from the Trash.
bool isPermanent(const CleanupItem &item);

// The review of the current selection of `categories`.
Review review(const QList<CleanupCategory *> &categories);

} // namespace CleanupReview

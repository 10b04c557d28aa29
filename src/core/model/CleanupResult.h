#pragma once

#include "core/model/CleanupItem.h"

#include <QString>

#include <optional>

// The outcome of removing one item.
struct CleanupResult {
    QString categoryName;
    CleanupItem item;
    bool success = false;
    // Absent exactly when `success` is true.
    std::optional<QString> errorMessage;
    // The space this removal freed, where it is not simply the item's
    // scan-time size on success: emptying a Trash folder frees the scan-time
    // sizes of the entries it removed, which may be fewer than the scan saw
    // (and some even when the emptying as a whole failed). Absent for every
    // other removal.
    std::optional<qint64> freedBytes = std::nullopt;
};

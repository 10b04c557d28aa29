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
};

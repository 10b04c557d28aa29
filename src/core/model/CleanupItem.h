#pragma once

#include "core/model/CleanupAction.h"

#include <QHashFunctions>
#include <QString>

#include <optional>

// One removable thing found by a scan. Identity is `id` alone: two items with
// the same id are equal whatever their other fields say.
struct CleanupItem {
    QString id;
    QString displayName;
    // Absent for items that are not file-system objects (snapshots, runtimes).
    std::optional<QString> path;
    qint64 sizeBytes = 0;
    CleanupAction action;
    bool isActionable = true;

    friend bool operator==(const CleanupItem &a, const CleanupItem &b) { return a.id == b.id; }
};

inline size_t qHash(const CleanupItem &item, size_t seed = 0) noexcept {
    return qHash(item.id, seed);
}

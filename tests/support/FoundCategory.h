#pragma once

#include "core/model/CleanupCategory.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <memory>

// A safe category for tests of the clean: `items` as if a scan had found
// them under `roots` (its own scan finds nothing), the ids in `selected`
// selected.
inline std::unique_ptr<CleanupCategory> foundCategory(const QString &name, QStringList roots,
                                                      QList<CleanupItem> items,
                                                      QSet<QString> selected) {
    auto result = std::make_unique<CleanupCategory>(
        CleanupCategory::Definition{.id = name,
                                    .name = name,
                                    .icon = QStringLiteral("trash"),
                                    .tier = RiskTier::Safe,
                                    .allowedRoots = std::move(roots),
                                    .scan = [] { return QList<CleanupItem>{}; }});
    result->setItems(std::move(items));
    result->setSelectedIDs(std::move(selected));
    return result;
}

// The same with every item selected.
inline std::unique_ptr<CleanupCategory> foundCategory(const QString &name, QStringList roots,
                                                      QList<CleanupItem> items) {
    QSet<QString> ids;
    for (const CleanupItem &item : items)
        ids.insert(item.id);
    return foundCategory(name, std::move(roots), std::move(items), std::move(ids));
}

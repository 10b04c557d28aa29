#pragma once

#include "core/model/CleanupResult.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class CleanupCategory;

namespace Cleaner {

// Shows one progress text. Runs on the interface thread; the cleaner waits
// for it to return before it removes the item.
using ProgressCallback = std::function<void(const QString &text)>;

// Removes every selected item of every category, strictly one at a time and
// in order, each on a background worker, and reports one result per item in
// removal order. Items that empty a Trash folder go first, in their order,
// before anything is moved to the Trash. Call on the interface thread: the
// selection is read there.
QFuture<QList<CleanupResult>> clean(const QList<CleanupCategory *> &categories,
                                    ProgressCallback onProgress);

// Removes one item by its action. Blocking; runs on a background worker.
// Every failure becomes the result (never an exception) and, except for a
// missing path, a missing simulator tool and a failed unavailable-device
// removal, a line in the cleanup log.
CleanupResult perform(const CleanupItem &item, const QString &categoryName,
                      const QStringList &allowedRoots);

// Finds a working simulator-control tool: its absolute path, or nothing.
using SimctlResolver = std::function<std::optional<QString>()>;

// Replaces the way perform() finds the simulator-control tool (tests only);
// an empty function restores the default. Not to be called while a clean
// runs.
void setSimctlResolver(SimctlResolver resolver);

} // namespace Cleaner

#pragma once

#include <QFuture>
#include <QList>
#include <QString>

#include <functional>

class CleanupCategory;

namespace Scanner {

// Receives the name of the category whose scan is about to start. Called on
// the orchestrating worker, not the interface thread; must return at once.
using ProgressCallback = std::function<void(const QString &name)>;

// Runs every category's scan routine, strictly one at a time and in order,
// each on a background worker. Before each routine it reports the category's
// name; after it, it stores the returned items (exactly as returned) and
// empties the selection on the interface thread, waiting for that to finish
// before the next category. The future finishes when every category's items
// are stored. Call on the interface thread; the categories must outlive the
// scan.
QFuture<void> scan(const QList<CleanupCategory *> &categories, ProgressCallback onProgress);

} // namespace Scanner

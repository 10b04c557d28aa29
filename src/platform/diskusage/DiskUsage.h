#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QThreadPool;

// Disk usage measured inside the program, with the same result as running
// `du -sk <path>` and multiplying its figure by 1024: the blocks allocated to
// everything under the path (symbolic links not followed, a file with several
// hard links counted once per measured path), rounded up to whole KiB; 0 when
// nothing exists at the path (following a final link, so a dangling link
// measures 0), and 0 when du would fail on any part of the tree (an
// unreadable folder, an entry that vanishes during the walk).
//
// All functions may be called from any thread and block it until the
// measurement is done; part of the walking runs on helperPool()'s threads.
namespace DiskUsage {

// One path. Large trees are walked by several threads at once.
qint64 measure(const QString &path);

// Every path, each exactly as measure() would measure it alone, in the
// paths' order; the paths are measured side by side on several threads.
QList<qint64> measureEach(const QStringList &paths);

// The threads that help with walking (one per core). Exposed for the
// benchmark and the tests; the program never changes it.
QThreadPool &helperPool();

} // namespace DiskUsage

// The disk space allocated to the tree at `path`, in bytes, as `du -sk`
// reports it (symbolic links not followed, hard links counted once). 0 when
// nothing exists there or it cannot be measured in full. Measured inside the
// program (DiskUsage::measure); no process is started.
qint64 diskUsageBytes(const QString &path);

// diskUsageBytes() of every path, in order, measured side by side on several
// threads; each result equals what diskUsageBytes() gives for that path
// alone. Scanners with many candidates measure them with one call.
QList<qint64> diskUsageBytesOfEach(const QStringList &paths);

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The full paths of the entries directly inside `folder`, hidden ones
// included, ".DS_Store" left out, in the order the file system lists them.
// Empty when the folder is missing, not a folder or unreadable.
QStringList immediateChildren(const QString &folder);

// `folder` joined with `name` by exactly one separator.
QString joinPath(const QString &folder, const QString &name);

// The last component of a path ("" for "/").
QString lastPathComponent(const QString &path);

// Whether something exists at `path`, following a final symbolic link (so a
// dangling link counts as nothing).
bool fileExists(const QString &path);

// The disk space allocated to the tree at `path`, in bytes, as `du -sk`
// reports it (symbolic links not followed, hard links counted once). 0 when
// nothing exists there or it cannot be measured in full. Measured inside the
// program (DiskUsage::measure); no process is started.
qint64 diskUsageBytes(const QString &path);

// diskUsageBytes() of every path, in order, measured side by side on several
// threads; each result equals what diskUsageBytes() gives for that path
// alone. Scanners with many candidates measure them with one call.
QList<qint64> diskUsageBytesOfEach(const QStringList &paths);

// The same figure taken from the du tool (Platform tools' du, `du -sk`): 0
// when nothing exists at `path`, when du cannot be started, exits non-zero
// or prints something unreadable. The reference for the in-program
// measurement, and its fallback when a tree is beyond its limits.
qint64 diskUsageBytesWithDu(const QString &path);

// Parses du -sk output: the first field, in units of 1024 bytes. 0 when the
// output does not hold a number there.
qint64 parseDuKilobytes(const QString &output);

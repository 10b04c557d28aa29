#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <map>
#include <string>

// Everything below a folder, by relative path as bytes (names that are not
// valid UTF-8 included): type, mode, size, contents or link target, and,
// when asked, the modification time. Two snapshots compare equal exactly
// when nothing recorded changed.
using TreeSnapshot = std::map<QByteArray, QByteArray>;

// `skip`: relative paths (as bytes) whose subtrees are left out.
TreeSnapshot snapshotTree(const QString &root, bool withTimes, const QList<QByteArray> &skip = {});

// What differs between two snapshots, one line per path ("changed",
// "added", "removed"); empty when nothing does.
std::string treeChanges(const TreeSnapshot &before, const TreeSnapshot &after);

// Creates a regular file at `path` (bytes, unchanged) with `size` bytes.
void writeRawFile(const QByteArray &path, qint64 size);

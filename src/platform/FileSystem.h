#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The full paths of the entries directly inside `folder`, hidden ones
// included, ".DS_Store" left out, in the order the file system lists them.
// Names that are not valid UTF-8 are left out (RawListing::utf8Names). Empty
// when the folder is missing, not a folder or unreadable.
QStringList immediateChildren(const QString &folder);

// `folder` joined with `name` by exactly one separator.
QString joinPath(const QString &folder, const QString &name);

// The last component of a path ("" for "/").
QString lastPathComponent(const QString &path);

// Whether something exists at `path`, following a final symbolic link (so a
// dangling link counts as nothing).
bool fileExists(const QString &path);

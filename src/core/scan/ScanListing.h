#pragma once

#include "platform/TrashEntry.h"

#include <QList>
#include <QString>
#include <QStringList>

// Folder listing for the scanners. File names are bytes, but items carry
// their paths as QString; a name that does not survive that conversion would
// come back as a different path, so it is never listed here.
namespace ScanListing {

// The names of the entries directly inside `folder` ("." and ".." aside), in
// the order the file system lists them, hidden ones and ".DS_Store"
// included. Names that are not valid UTF-8, which QString cannot hold
// unchanged, are left out. Empty when the folder is missing, not a folder or
// unreadable.
QStringList entryNames(const QString &folder);

// The full paths of entryNames(folder) without ".DS_Store": what
// immediateChildren() gives, less the names above.
QStringList childPaths(const QString &folder);

// The entries directly inside `folder` ("." and ".." and ".DS_Store"
// aside), in listing order, as the file system's raw bytes, every name
// included, each with the device and inode of what it holds, read without
// following a link (sizes are left 0). `folder` itself may be reached
// through links. Empty when it is missing or cannot be listed.
QList<TrashEntry> identifiedEntries(const QString &folder);

// Whether the raw name survives being held in a QString (valid UTF-8).
bool isRepresentable(const QByteArray &name);

// Whether `path`, with every symbolic link in it resolved, lies strictly
// inside `folder` resolved the same way. A candidate that leads elsewhere
// through a link would be judged at its target by the cleaner's path check,
// not where it was found, so the scanners do not offer it.
bool staysInside(const QString &path, const QString &folder);

// Whether anything other than folders lies at or under `path`, symbolic
// links not followed (a link counts as something). A folder tree of empty
// folders holds nothing, whatever its folders' own blocks measure. A folder
// that cannot be read counts as holding something: the measurement decides.
bool holdsFiles(const QString &path);

} // namespace ScanListing

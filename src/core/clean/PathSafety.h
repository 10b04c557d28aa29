#pragma once

#include <QString>
#include <QStringList>

// The last gate before anything on disk is removed. Both checks normalise
// every path they compare through the platform (symbolic links resolved as
// far as the path exists, "." and ".." and doubled separators removed, no
// trailing separator) and compare texts under Unicode canonical equivalence,
// without case folding. They read the file system and the home folder at call
// time, keep no state and may be called from any thread.
namespace PathSafety {

// True only when `path` lies strictly inside one of `allowedRoots` (a root
// itself is never removable through that root; a root that normalises to "/"
// admits nothing) and is none of the protected locations of neverTouch().
// Refuses a relative path: the tools that remove an item do not all share
// this process's working folder.
bool isSafeToDelete(const QString &path, const QStringList &allowedRoots);

// True only when `path` is the user's home Trash folder (the platform's) or
// the top-level Trash folder of a mounted volume: on a Mac
// "/Volumes/…/.Trashes", on Linux this user's "$topdir/.Trash/$uid" or
// "$topdir/.Trash-$uid" of a mounted file system.
bool isKnownTrashDirectory(const QString &path);

// The sixteen locations that are never removed, even inside an allowed root,
// built afresh on every call. Membership is equality of whole paths; what
// lies beneath an entry is not a member.
QStringList neverTouch();

} // namespace PathSafety

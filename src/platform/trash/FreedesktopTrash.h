#pragma once

#include "platform/Outcome.h"
#include "platform/TrashEntry.h"
#include "platform/TrashMove.h"

#include <QByteArray>
#include <QList>

#include <sys/types.h>

// One user's freedesktop.org Trash: moving items into it and emptying it.
// The home trash folder and the trash folders at the top of the other
// mounted file systems ("$topdir/.Trash/$uid" or "$topdir/.Trash-$uid") each
// hold the trashed items in "files/" and one "info/<name>.trashinfo" per
// item that tells where it came from (TrashFolders, TrashRecords, MountTable,
// DirectorySizes hold those parts).
//
// Paths are the file system's raw bytes (QFile::encodeName), so names that
// are not valid UTF-8 are handled like any other. Every step works relative
// to open folder descriptors and never follows a symbolic link inside a
// trash folder that another user could have prepared.
//
// Stateless apart from its two locations; may be used from any thread.
class FreedesktopTrash final {
public:
    // `homeTrash` is the home trash folder ($XDG_DATA_HOME/Trash), created
    // with its missing parents (mode 0700) when first needed. `mountTable`
    // lists the mounted file systems in the format of /proc/self/mounts; it
    // decides which trash folders serve items on other file systems.
    explicit FreedesktopTrash(QByteArray homeTrash,
                              QByteArray mountTable = QByteArrayLiteral("/proc/self/mounts"));

    // Moves the item at `path` itself (a symbolic link as a link, a folder
    // with everything in it) into the trash of its file system: the home
    // trash when it is on the same file system, else the top-folder trash
    // of the item's file system. `path` is absolute and names no link on the
    // way to the item (as a path check's normalised path does): the folder
    // that holds the item is opened along exactly that path without following
    // any link, and the item is moved relative to it, so what moves is what
    // the path named. Succeeds only when the item is in "files/" and its
    // ".trashinfo" (naming where the item really was) is written, and then
    // tells where it went (the trash folder and the item's path in its
    // "files/", under the name chosen there); otherwise the item stays where
    // it was and the message says why. Never copies, never deletes.
    TrashMove moveToTrash(const QByteArray &path) const;

    // Removes every trashed item (and its ".trashinfo" and size-cache entry)
    // from the home trash and from this user's trash folders on every
    // mounted file system. The home trash must be a real folder owned by the
    // user (the folders above it may be links). Symbolic links are removed,
    // never followed; removal stays on each trash folder's file system. An
    // item that cannot be removed keeps its record.
    Outcome empty() const;

    // This user's trash folders that exist: the home trash, then on every
    // mounted file system "$topdir/.Trash/$uid" (inside a sticky ".Trash"
    // that is no link) and "$topdir/.Trash-$uid"; each a real folder, not a
    // link, owned by the user. In table order, each once.
    QList<QByteArray> folders() const;

    // Removes from the open trash folder `trash` (the folder that holds
    // "files/" and "info/", at `trashPath`, for messages) only the items of
    // `entries` (names in "files/") whose name still holds the same file,
    // checked by device and inode without following a link
    // (TrashEntries::remove). Each removed item takes its ".trashinfo"
    // record and its size-cache line with it; a record stays as long as its
    // item does. Everything else in the trash, whatever arrived after the
    // scan that listed `entries`, is left alone. See TrashEmptying for the
    // counts.
    static TrashEmptying removeEntries(int trash, const QByteArray &trashPath,
                                       const QList<TrashEntry> &entries);

private:
    QByteArray m_homeTrash;
    QByteArray m_mountTable;
    uid_t m_uid;
};

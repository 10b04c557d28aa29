#pragma once

#include "platform/TrashMove.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Putting an item back from the Trash to where it was, as carefully as it
// was removed: nothing is ever replaced, the item in the Trash must still be
// the one that was moved (same device, inode and type), no symbolic link in
// the Trash is followed, and a missing parent folder is created again only
// below one of the allowed roots. For a freedesktop.org trash folder the
// item's ".trashinfo" record is removed once the item is back, so other
// Trash clients stop listing it.
//
// Paths are the file system's bytes. Stateless; blocking; any thread.
namespace TrashRestore {

// What identifies an item across a move: a rename keeps all three.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    // "file", "folder", "link" or "other".
    QString type;

    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

// The identity of whatever is at `path` itself (a link as a link), or
// nothing when nothing is there.
std::optional<FileIdentity> identityOf(const QByteArray &path);

enum class Status {
    // Back at its original place; its Trash record (if any) removed.
    PutBack,
    // Something else is at the original place now: the item stays in the Trash.
    PlaceTaken,
    // Another program put it back already: it is at its original place.
    AlreadyBack,
    // It is no longer in the Trash (removed from it, or the Trash emptied).
    Gone,
    // What is in the Trash under its name is not the item that was moved.
    NotTheSame,
    // Anything else (no permission, the parent may not be created, …): the
    // item stays in the Trash and the message says why.
    Failed,
};

struct Result {
    Status status;
    // Why, for Failed; empty otherwise.
    QString message;
};

// Whether the item moved to `where` is still there, unchanged.
bool isInTrash(const TrashLocation &where, const FileIdentity &identity);

// Moves the item at `where` back to `original`. `allowedRoots` are the
// folders the item was allowed to be removed from: the original's parent
// must be one of them or lie below one, and only folders below a root are
// created again.
Result putBack(const TrashLocation &where, const FileIdentity &identity, const QByteArray &original,
               const QStringList &allowedRoots);

} // namespace TrashRestore

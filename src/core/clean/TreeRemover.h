#pragma once

#include "platform/Outcome.h"
#include "platform/TrashEntry.h"

#include <QString>

#include <functional>

// Permanent removal of a folder's contents that never follows a symbolic link
// and never leaves the folder. Every step works relative to an open directory
// descriptor: a directory is opened with O_NOFOLLOW and checked to be the one
// just examined, its entries are removed with unlinkat, and a directory that
// is swapped for a link (or for another directory) while the removal runs is
// refused rather than followed. A link is removed as a link; its target is
// untouched. Entries that cannot be removed are left in place and the
// removal goes on with the others.
//
// Blocking; callable from any thread. Each level of nesting holds one open
// descriptor until it is done, so a tree nested deeper than the process's
// descriptor limit fails (honestly) below that depth.
class TreeRemover final {
public:
    // Called with a directory's path just before it is opened (tests use it
    // to change the tree at the worst moment).
    using DirectoryHook = std::function<void(const QString &path)>;

    TreeRemover() = default;
    explicit TreeRemover(DirectoryHook beforeOpeningDirectory);

    // Removes every entry directly inside `folder`, in listing order, each
    // with everything beneath it; a ".DS_Store" at the top of `folder` stays.
    // `folder` itself stays and may be given through a link. Success when
    // every entry is gone, also when `folder` does not exist. Otherwise
    // failure carrying the description ("<path>: <reason>") of the last
    // failure, which is also the case when `folder` cannot be listed.
    Outcome removeChildren(const QString &folder) const;

    // Removes, of the entries directly inside `folder`, only those listed in
    // `entries` (raw names) whose name still holds the same file: the device
    // and inode of what the name holds, looked at without following a link,
    // must match the entry's, and a folder is checked again once opened.
    // Each is removed with everything beneath it, like removeChildren does.
    // An entry that is gone or now holds something else is left alone and
    // counted (TrashEmptying); whatever else the folder holds, ".DS_Store"
    // included, is never looked at. `folder` itself stays and may be given
    // through a link; a missing `folder` means every entry is gone. Emptying
    // a Trash folder of what a scan saw in it, and nothing that arrived
    // later, is this call.
    TrashEmptying removeEntries(const QString &folder, const QList<TrashEntry> &entries) const;

private:
    DirectoryHook m_beforeOpeningDirectory;
};

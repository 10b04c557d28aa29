#pragma once

#include "platform/fs/FileIdentity.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The one permanent removal of trees, used by both Trash flavours. Every step
// works relative to open folder descriptors:
// - an entry is looked at without following a link; a folder is opened with
//   O_NOFOLLOW and its device, inode and type are checked on the open
//   descriptor before anything in it changes, so a folder swapped for a link
//   or for another folder is refused, never followed or entered;
// - a link is removed as a link, its target untouched;
// - removal stays on the file system of the folder it starts in (like
//   `rm --one-file-system`): a folder on another device or at the root of a
//   mount is left in place with everything beneath it, and said so;
// - read-only rule: a folder of this user's own that lacks the owner's read,
//   write or search permission is made accessible to its owner (fchmod on a
//   descriptor of that folder itself, opened without following a link) and
//   then emptied; a folder of another user is never changed;
// - the walk is iterative: memory grows with the depth, and at most a fixed
//   number of descriptors are open (deeper folders are reached again
//   through "..", checked by identity), so trees of any depth are removed.
// Entries that cannot be removed stay, with every folder above them; the
// removal goes on with the others. Blocking; callable from any thread.
class TreeRemover final {
public:
    // Called with a folder's path just before it is opened (tests use it to
    // change the tree at the worst moment).
    using DirectoryHook = std::function<void(const QString &path)>;

    // What one removal could not do.
    struct Report {
        // Entries (at any depth) that stayed because of a failure of their own.
        int failed = 0;
        // "<path>: <reason>" of the first and of the last of them.
        QString firstFailure;
        QString lastFailure;
        // The reason alone of the first of them.
        QString firstReason;

        bool ok() const { return failed == 0; }
        void add(const Report &other);
    };

    // One child of a folder to remove only while it is still the entry that
    // was seen before (same device and inode; same type unless 0).
    struct Expected {
        QByteArray name;
        FileIdentity identity;
    };

    TreeRemover() = default;
    explicit TreeRemover(DirectoryHook beforeOpeningDirectory);

    // Removes the entry `name` of the open folder `folder` with everything
    // beneath it; with `expected`, only while the entry is still that one.
    // `path` is the folder's path, for messages. Gone already is success.
    Report removeEntry(int folder, const QByteArray &path, const QByteArray &name,
                       const std::optional<FileIdentity> &expected = std::nullopt) const;

    // Removes every entry of the open folder `folder` except those named in
    // `keep`, in listing order. A folder that cannot be listed is a failure.
    Report removeChildren(int folder, const QByteArray &path,
                          const QList<QByteArray> &keep = {}) const;

    // Removes exactly the given children of the open folder `folder`, each
    // only while its identity is still the one given.
    Report removeNamedChildren(int folder, const QByteArray &path,
                               const QList<Expected> &children) const;

    // removeChildren() of the folder at `folder`, opened as the user's own
    // real folder (the folders on the way may be links, the folder itself
    // may not). Success when every entry is gone, also when `folder` does
    // not exist; a folder that is refused counts as one failure.
    Report removeChildren(const QString &folder, const QList<QByteArray> &keep = {}) const;

private:
    DirectoryHook m_beforeOpeningDirectory;
};

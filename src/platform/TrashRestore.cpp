#include "platform/TrashRestore.h"

#include "platform/fs/FileAccess.h"
#include "platform/fs/FileIdentity.h"
#include "platform/fs/UniqueFd.h"
#include "platform/trash/TrashRecords.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

using FileAccess::errorText;

QString typeOf(mode_t mode) {
    if (S_ISREG(mode))
        return QStringLiteral("file");
    if (S_ISDIR(mode))
        return QStringLiteral("folder");
    if (S_ISLNK(mode))
        return QStringLiteral("link");
    return QStringLiteral("other");
}

TrashRestore::FileIdentity identityFrom(const struct stat &st) {
    return {quint64(st.st_dev), quint64(st.st_ino), typeOf(st.st_mode)};
}

std::optional<TrashRestore::FileIdentity> identityAt(int folder, const QByteArray &name) {
    const std::optional<::FileIdentity> found = ::FileIdentity::at(folder, name.constData());
    if (!found)
        return std::nullopt;
    return TrashRestore::FileIdentity{quint64(found->device), quint64(found->inode),
                                      typeOf(found->type)};
}

bool isInsideOrSame(const QByteArray &path, const QByteArray &folder) {
    if (path == folder || folder == "/")
        return true;
    return path.startsWith(QByteArray(folder + '/'));
}

QByteArray resolved(const QByteArray &path) {
    char *real = ::realpath(path.constData(), nullptr);
    if (!real)
        return {};
    QByteArray result(real);
    std::free(real);
    return result;
}

// Moves without ever replacing an entry at the target.
int renameNoReplace(int fromFolder, const QByteArray &from, int toFolder, const QByteArray &to) {
    if (::renameat2(fromFolder, from.constData(), toFolder, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // A file system without the flag: look, then move (the window between
    // the two is the best such a file system allows).
    if (::FileIdentity::at(toFolder, to.constData())) {
        errno = EEXIST;
        return -1;
    }
    return ::renameat(fromFolder, from.constData(), toFolder, to.constData());
}

// The folder in the Trash that holds the item, opened without following a
// link inside the Trash, and the item's name in it. Invalid (errno set)
// when the folder is gone or `where` does not name an item in "files/".
struct Holder {
    UniqueFd folder;
    QByteArray name;
};

Holder openHolder(const TrashLocation &where) {
    const qsizetype slash = where.path.lastIndexOf('/');
    if (slash < 0) {
        errno = EINVAL;
        return Holder{UniqueFd(), {}};
    }
    const QByteArray name = where.path.mid(slash + 1);
    if (name.isEmpty() || name == "." || name == "..") {
        errno = EINVAL;
        return Holder{UniqueFd(), {}};
    }
    if (where.trashFolder.isEmpty()) {
        // The Trash folder itself, the item's parent, must not be a link.
        const QByteArray parent = slash == 0 ? QByteArray("/") : where.path.left(slash);
        QString refusal;
        std::optional<FileAccess::OpenFolder> folder =
            FileAccess::openOwnFolder(parent, refusal, nullptr, true);
        if (!folder) {
            // Missing, or refused (a link, not a folder, another user's).
            if (refusal.isEmpty())
                errno = ENOENT;
            else if (errno == 0 || errno == ENOENT)
                errno = EACCES;
            return Holder{UniqueFd(), {}};
        }
        return Holder{std::move(folder->fd), name};
    }
    if (where.path != where.trashFolder + "/files/" + name) {
        errno = EINVAL;
        return Holder{UniqueFd(), {}};
    }
    // The trash folder may be a link the user made (as the move allows);
    // nothing inside it is followed.
    const UniqueFd trash = FileAccess::openFolder(where.trashFolder);
    if (!trash.valid())
        return Holder{UniqueFd(), {}};
    return Holder{FileAccess::openFolderAt(trash.get(), "files"), name};
}

// Removes the item's record from a freedesktop.org trash folder.
void removeRecord(const TrashLocation &where, const QByteArray &name) {
    const UniqueFd trash = FileAccess::openFolder(where.trashFolder);
    if (!trash.valid())
        return;
    const UniqueFd info = FileAccess::openFolderAt(trash.get(), "info");
    if (info.valid())
        TrashRecords::remove(info.get(), name);
}

// Opens the original's parent folder, creating the missing folders on the
// way only below an allowed root. `created` receives the folders made, in
// creation order, so a failed put-back can take them away again.
UniqueFd openParent(const QByteArray &parent, const QStringList &allowedRoots,
                    QList<QByteArray> &created, QString &refusal) {
    QByteArray existing = parent;
    QList<QByteArray> missing;
    struct stat st {};
    while (::stat(existing.constData(), &st) != 0) {
        if (errno != ENOENT) {
            refusal = errorText(errno);
            return UniqueFd();
        }
        const qsizetype slash = existing.lastIndexOf('/');
        if (slash < 0) {
            refusal = errorText(ENOENT);
            return UniqueFd();
        }
        missing.prepend(existing.mid(slash + 1));
        existing = slash == 0 ? QByteArray("/") : existing.left(slash);
    }
    const QByteArray real = resolved(existing);
    bool allowed = false;
    for (const QString &root : allowedRoots) {
        const QByteArray realRoot = resolved(QFile::encodeName(root));
        if (!realRoot.isEmpty() && !real.isEmpty() && isInsideOrSame(real, realRoot))
            allowed = true;
    }
    if (!allowed) {
        refusal = QStringLiteral("its folder is outside the folders it was cleaned from");
        return UniqueFd();
    }

    UniqueFd folder = FileAccess::openFolder(existing);
    QByteArray path = existing;
    for (const QByteArray &name : std::as_const(missing)) {
        if (!folder.valid())
            break;
        path = (path.endsWith('/') ? path : path + '/') + name;
        if (::mkdirat(folder.get(), name.constData(), 0777) == 0)
            created.append(path);
        else if (errno != EEXIST)
            break;
        folder = FileAccess::openFolderAt(folder.get(), name.constData());
    }
    if (!folder.valid())
        refusal = QStringLiteral("its folder could not be created again (") + errorText(errno) +
                  QLatin1Char(')');
    return folder;
}

void removeCreated(const QList<QByteArray> &created) {
    for (auto it = created.crbegin(); it != created.crend(); ++it)
        ::rmdir(it->constData());
}

} // namespace

std::optional<TrashRestore::FileIdentity> TrashRestore::identityOf(const QByteArray &path) {
    struct stat st {};
    if (path.isEmpty() || ::lstat(path.constData(), &st) != 0)
        return std::nullopt;
    return identityFrom(st);
}

bool TrashRestore::isInTrash(const TrashLocation &where, const FileIdentity &identity) {
    const auto [holder, name] = openHolder(where);
    return holder.valid() && identityAt(holder.get(), name) == identity;
}

TrashRestore::Result TrashRestore::putBack(const TrashLocation &where, const FileIdentity &identity,
                                           const QByteArray &original,
                                           const QStringList &allowedRoots) {
    const qsizetype slash = original.lastIndexOf('/');
    const QByteArray base = original.mid(slash + 1);
    if (slash < 0 || base.isEmpty() || base == "." || base == "..")
        return {Status::Failed, QStringLiteral("its original place is not a full path")};
    const QByteArray parentPath = slash == 0 ? QByteArray("/") : original.left(slash);
    const bool backAlready = identityOf(original) == identity;

    const auto [holder, name] = openHolder(where);
    if (!holder.valid()) {
        if (errno == ENOENT)
            return {backAlready ? Status::AlreadyBack : Status::Gone, {}};
        return {Status::Failed, errorText(errno)};
    }
    const std::optional<FileIdentity> seen = identityAt(holder.get(), name);
    if (!seen) {
        if (errno == ENOENT)
            return {backAlready ? Status::AlreadyBack : Status::Gone, {}};
        return {Status::Failed, errorText(errno)};
    }
    if (*seen != identity)
        return {backAlready ? Status::AlreadyBack : Status::NotTheSame, {}};
    if (identityOf(original))
        return {Status::PlaceTaken, {}};

    QList<QByteArray> created;
    QString refusal;
    const UniqueFd parent = openParent(parentPath, allowedRoots, created, refusal);
    if (!parent.valid()) {
        removeCreated(created);
        return {Status::Failed, refusal};
    }
    if (renameNoReplace(holder.get(), name, parent.get(), base) != 0) {
        const int error = errno;
        removeCreated(created);
        if (error == EEXIST || error == ENOTEMPTY)
            return {Status::PlaceTaken, {}};
        return {Status::Failed, errorText(error)};
    }
    // Swapped between the look and the move: send it back where it was.
    if (identityAt(parent.get(), base) != identity) {
        renameNoReplace(parent.get(), base, holder.get(), name);
        return {Status::NotTheSame, {}};
    }
    if (!where.trashFolder.isEmpty())
        removeRecord(where, name);
    return {Status::PutBack, {}};
}

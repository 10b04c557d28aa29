/*
 * Finds, creates and opens trash folders, and explains why one cannot be used. A folder is opened
 * first and then checked through its descriptor, so the answer concerns the folder that will
 * really be used, even if its name is swapped meanwhile. Two paths lead to the top-folder trash:
 * openTopTrash creates what is missing and returns one folder, while topTrashesToEmpty creates
 * nothing and returns up to two. Both turn to whyUnusable for the wording of a refusal.
 */
#include "platform/trash/TrashFolders.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using TrashText::errorText;
using TrashText::joined;
using TrashText::shown;

// Cuts names off the end until realpath succeeds, collecting them in `rest`. If "/link" leads to
// "/data" and "/link/a" is missing, "/link/a/b" fails twice, `rest` grows from "b" to "a/b", and
// the result is "/data/a/b".
QByteArray TrashFolders::resolvedPath(const QByteArray &path) {
    QByteArray existing = path;
    QByteArray rest;
    while (true) {
        if (char *real = ::realpath(existing.constData(), nullptr)) {
            QByteArray result(real);
            std::free(real);
            return rest.isEmpty() ? result : joined(result, rest);
        }
        const qsizetype slash = existing.lastIndexOf('/');
        // No folder is left to try above this one except the root, which needs no resolving, so
        // the path is returned as given.
        if (slash <= 0)
            return path;
        const QByteArray last = existing.mid(slash + 1);
        rest = rest.isEmpty() ? last : last + '/' + rest;
        existing.truncate(slash);
    }
}

// The file system that holds `path`, or would hold it once created: that of
// its nearest existing folder. (A part that is not a folder makes the
// creation fail later, with a message naming the trash folder.)
std::optional<dev_t> TrashFolders::deviceOf(QByteArray path) {
    struct stat st {};
    while (::stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        const qsizetype slash = path.lastIndexOf('/');
        if (slash < 0 || path == "/")
            return std::nullopt;
        // The leading slash is kept when it is the only one left: "/a/b" becomes "/a" and then
        // "/", never an empty path. If "/" fails as well, the test above ends the loop.
        path.truncate(slash > 0 ? slash : 1);
    }
    return st.st_dev;
}

int TrashFolders::makeFolders(const QByteArray &path) {
    struct stat st {};
    if (::stat(path.constData(), &st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    // Only a missing folder is worth creating; other errors, such as a denied search of a parent,
    // go straight to the caller.
    if (errno != ENOENT)
        return errno;
    const qsizetype slash = path.lastIndexOf('/');
    if (slash > 0) {
        // Parents come first, since mkdir creates only the last name of a path. The recursion ends
        // at the first folder that exists or just below the root.
        if (const int error = makeFolders(path.left(slash)))
            return error;
    }
    // Another process may have created the folder since the stat above, so EEXIST counts as
    // success.
    if (::mkdir(path.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

UniqueFd TrashFolders::openSubfolder(int parent, const char *name) {
    // Creating comes before opening, so the usual case of an existing folder ends in EEXIST. That
    // says only that the name is taken; the open below decides whether it can be used.
    if (::mkdirat(parent, name, S_IRWXU) != 0 && errno != EEXIST)
        return UniqueFd();
    return FileAccess::openFolderAt(parent, name);
}

bool TrashFolders::ownedBy(int fd, uid_t uid) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid;
}

bool TrashFolders::isSticky(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) != 0;
}

// Looks at the name again to put the refusal into words. `openError` is passed in because the
// fstatat here may overwrite errno. Each text starts with a blank, as callers put the path or a
// noun in front.
QString TrashFolders::whyUnusable(int parent, const QByteArray &name, uid_t uid, int openError) {
    struct stat st {};
    if (::fstatat(parent, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return QStringLiteral(" cannot be opened (") + errorText(openError) + QLatin1Char(')');
    // Links are tested first; otherwise they would be reported as "not a folder", because the
    // look-up does not follow them.
    if (S_ISLNK(st.st_mode))
        return QStringLiteral(" is a symbolic link");
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral(" is not a folder");
    if (st.st_uid != uid)
        return QStringLiteral(" belongs to another user");
    return QStringLiteral(" cannot be opened (") + errorText(openError) + QLatin1Char(')');
}

// The user's trash folder at the top of a file system: "$top/.Trash/$uid"
// when an administrator made "$top/.Trash" for all users (a real folder with
// the sticky bit), else "$top/.Trash-$uid", created when missing.
std::optional<TrashFolders::TrashFolder> TrashFolders::openTopTrash(const QByteArray &top,
                                                                    uid_t uid, QString &refusal) {
    UniqueFd topFd = FileAccess::openFolder(top);
    if (!topFd.valid()) {
        refusal = errorText(errno);
        return std::nullopt;
    }
    const QByteArray uidText = QByteArray::number(uid);

    UniqueFd shared = FileAccess::openFolderAt(topFd.get(), ".Trash");
    if (shared.valid() && isSticky(shared.get())) {
        ::mkdirat(shared.get(), uidText.constData(), S_IRWXU);
        // The result of the mkdirat above is not looked at: this open and the owner check decide.
        // If either fails, control falls through to ".Trash-$uid" without setting `refusal`.
        UniqueFd own = FileAccess::openFolderAt(shared.get(), uidText.constData());
        if (own.valid() && ownedBy(own.get(), uid))
            return TrashFolder{std::move(own), joined(joined(top, ".Trash"), uidText)};
    }

    const QByteArray name = ".Trash-" + uidText;
    const QByteArray path = joined(top, name);
    if (::mkdirat(topFd.get(), name.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        refusal = QStringLiteral("could not create ") + shown(path) + QStringLiteral(" (") +
                  errorText(errno) + QLatin1Char(')');
        return std::nullopt;
    }
    UniqueFd own = FileAccess::openFolderAt(topFd.get(), name.constData());
    // Saved at once, because the fstat in ownedBy could change errno before the message is built.
    const int openError = errno;
    if (!own.valid() || !ownedBy(own.get(), uid)) {
        refusal = shown(path) + whyUnusable(topFd.get(), name, uid, openError);
        return std::nullopt;
    }
    return TrashFolder{std::move(own), path};
}

std::optional<TrashFolders::TrashFolder> TrashFolders::openHomeTrash(const QByteArray &path,
                                                                     QString &refusal) {
    std::optional<FileAccess::OpenFolder> opened = FileAccess::openOwnFolder(path, refusal);
    if (!opened)
        return std::nullopt;
    return TrashFolder{std::move(opened->fd), path};
}

// Both places are searched, as either may hold items. For uid 1000 and the point "/mnt/usb" these
// are "/mnt/usb/.Trash/1000" and then "/mnt/usb/.Trash-1000". An unusable folder in the first
// place is passed over silently; only the second is tallied.
std::vector<TrashFolders::TrashFolder>
TrashFolders::topTrashesToEmpty(const QByteArray &point, uid_t uid, TrashText::Tally &tally) {
    std::vector<TrashFolder> found;
    // A mount point that cannot be opened holds no trash of ours.
    const UniqueFd top = FileAccess::openFolder(point);
    if (!top.valid())
        return found;
    const QByteArray uidText = QByteArray::number(uid);
    const UniqueFd shared = FileAccess::openFolderAt(top.get(), ".Trash");
    if (shared.valid() && isSticky(shared.get())) {
        UniqueFd own = FileAccess::openFolderAt(shared.get(), uidText.constData());
        if (own.valid() && ownedBy(own.get(), uid))
            found.push_back(TrashFolder{std::move(own), joined(joined(point, ".Trash"), uidText)});
    }
    const QByteArray ownName = ".Trash-" + uidText;
    UniqueFd own = FileAccess::openFolderAt(top.get(), ownName.constData());
    // Tells a missing folder, which is normal and not reported, from one that exists but cannot be
    // opened. It is taken before ownedBy can change errno.
    const int openError = errno;
    if (own.valid() && ownedBy(own.get(), uid))
        found.push_back(TrashFolder{std::move(own), joined(point, ownName)});
    else if (own.valid() || openError != ENOENT)
        tally.fail(joined(point, ownName),
                   QStringLiteral("the folder") + whyUnusable(top.get(), ownName, uid, openError));
    return found;
}

/*
 * Opens, reads, creates and examines files and folders through descriptors. The two careful
 * openers work in steps: openOwnFolder opens the parent, then the last component relative to it,
 * and judges the result; openParentWithoutLinks repeats the relative open for each component from
 * the root. Both finish by asking locationOf where the descriptor really is. Failures come back as
 * an invalid descriptor, an empty optional or an empty value, often with the cause left in errno.
 */
#include "platform/fs/FileAccess.h"

#include <QList>

#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// O_NOFOLLOW is left out because openFolder may follow links; openFolderAt adds it. O_DIRECTORY
// makes the open itself fail on anything but a folder.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

} // namespace

UniqueFd FileAccess::openFolder(const QByteArray &path) {
    return UniqueFd(::open(path.constData(), kFolderFlags));
}

UniqueFd FileAccess::openFolderAt(int parent, const char *name) {
    return UniqueFd(::openat(parent, name, kFolderFlags | O_NOFOLLOW));
}

std::optional<FileAccess::OpenFolder> FileAccess::openOwnFolder(const QByteArray &path,
                                                                QString &refusal,
                                                                bool *notOwnFolder,
                                                                bool rootMayOwn) {
    refusal.clear();
    bool notOwn = false;
    // Reads notOwn when it is called, so each branch has to set that flag before refusing.
    const auto refuse = [&](const QString &reason) {
        refusal = reason;
        if (notOwnFolder)
            *notOwnFolder = notOwn;
        return std::nullopt;
    };
    if (notOwnFolder)
        *notOwnFolder = false;
    QByteArray trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith('/'))
        trimmed.chop(1);
    // "/home/u/data//" is trimmed to "/home/u/data" and splits into parent "/home/u" and name
    // "data"; "/data" has parent "/", and a bare "data" has parent ".". The path "/" leaves an
    // empty name and is refused below.
    const qsizetype slash = trimmed.lastIndexOf('/');
    const QByteArray parentPath =
        slash < 0 ? QByteArray(".") : (slash == 0 ? QByteArray("/") : trimmed.left(slash));
    const QByteArray name = slash < 0 ? trimmed : trimmed.mid(slash + 1);
    if (name.isEmpty() || name == "." || name == "..") {
        notOwn = true;
        return refuse(QStringLiteral("is not a folder that can be opened by its name"));
    }
    const UniqueFd parent = openFolder(parentPath);
    if (!parent.valid()) {
        if (errno == ENOENT)
            return std::nullopt;
        return refuse(errorText(errno));
    }
    UniqueFd folder = openFolderAt(parent.get(), name.constData());
    if (!folder.valid()) {
        // Saved at once, because the fstatat below may overwrite errno and the final refusal
        // reports the error of the open.
        const int error = errno;
        struct stat status {};
        if (error == ENOENT)
            return std::nullopt;
        if (::fstatat(parent.get(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
            notOwn = true;
            if (S_ISLNK(status.st_mode))
                return refuse(QStringLiteral("is a symbolic link"));
            if (!S_ISDIR(status.st_mode))
                return refuse(QStringLiteral("is not a folder"));
            // It is a real folder that could not be opened, for instance for lack of permission,
            // so the flag is withdrawn and the system's error is given as the reason.
            notOwn = false;
        }
        return refuse(errorText(error));
    }
    struct stat status {};
    if (::fstat(folder.get(), &status) != 0)
        return refuse(errorText(errno));
    // The owner is read from the open descriptor, so renaming or replacing the entry cannot change
    // which folder is judged.
    if (status.st_uid != ::geteuid() && !(rootMayOwn && status.st_uid == 0)) {
        notOwn = true;
        return refuse(QStringLiteral("belongs to another user"));
    }
    OpenFolder opened{std::move(folder), {}};
    opened.location = locationOf(opened.fd.get());
    return opened;
}

std::optional<FileAccess::OpenParent> FileAccess::openParentWithoutLinks(const QByteArray &path) {
    if (!path.startsWith('/')) {
        errno = EINVAL;
        return std::nullopt;
    }
    // Empty parts come from leading, doubled or trailing slashes: "/a//b/" becomes "a" and "b", so
    // "a" is walked and "b" is the name returned. For "/b" nothing is left to walk and the parent
    // is "/".
    QList<QByteArray> parts = path.split('/');
    parts.removeAll(QByteArray());
    if (parts.isEmpty() || parts.contains(".") || parts.contains("..")) {
        errno = EINVAL;
        return std::nullopt;
    }
    const QByteArray name = parts.takeLast();
    UniqueFd folder = openFolder("/");
    for (const QByteArray &part : std::as_const(parts)) {
        if (!folder.valid())
            return std::nullopt;
        // The child is opened relative to the folder still held here, and only then takes its
        // place.
        folder = openFolderAt(folder.get(), part.constData());
    }
    if (!folder.valid())
        return std::nullopt;
    OpenParent opened{{std::move(folder), {}}, name};
    opened.folder.location = locationOf(opened.folder.fd.get());
    return opened;
}

QByteArray FileAccess::locationOf(int fd) {
#ifdef F_GETPATH
    // macOS: the kernel's own answer.
    QByteArray path(PATH_MAX + 1, '\0');
    if (::fcntl(fd, F_GETPATH, path.data()) != 0)
        return {};
    path.truncate(qstrlen(path.constData()));
    return path;
#endif
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    QByteArray target(PATH_MAX + 1, '\0');
    const ssize_t length = ::readlink(link.constData(), target.data(), size_t(target.size()));
    // readlink adds no terminator and cuts off silently, so a completely filled buffer may hold a
    // shortened path and is rejected.
    if (length <= 0 || length >= target.size())
        return {};
    target.truncate(length);
    // A folder that was removed meanwhile is shown with this suffix; it is
    // nowhere now.
    if (!target.startsWith('/') || target.endsWith(" (deleted)"))
        return {};
    return target;
}

std::optional<QByteArray> FileAccess::readRegularFile(const QByteArray &path, qint64 maximumSize) {
    // O_NONBLOCK: opening a FIFO that has no writer would otherwise wait for
    // one forever. The type is then checked on what was opened.
    const UniqueFd file(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.valid())
        return std::nullopt;
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > maximumSize)
        return std::nullopt;
    QByteArray data;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return data;
        // The file may grow after fstat, so the limit is applied again to what was read: with a
        // maximum of 20000, a first read of 16384 bytes followed by 4000 gives 20384 and is
        // refused.
        if (data.size() + n > maximumSize)
            return std::nullopt;
        data.append(buffer, n);
    }
}

// The process umask can still clear bits of the requested mode.
UniqueFd FileAccess::createExclusive(const QByteArray &path, mode_t mode) {
    return UniqueFd(::open(path.constData(),
                           O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC, mode));
}

bool FileAccess::writeAll(int fd, const QByteArray &data) {
    qsizetype written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + written, size_t(data.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, since retrying without progress could loop forever.
        if (n <= 0)
            return false;
        // A write may take only part of the data; the next one continues after the bytes already
        // accepted.
        written += n;
    }
    return true;
}

QByteArray FileAccess::readAll(int fd) {
    QByteArray data;
    char buffer[8192];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // End of file and a read error both stop here, returning the bytes gathered so far.
        if (n <= 0)
            return data;
        data.append(buffer, n);
    }
}

QString FileAccess::errorText(int error) {
    char buffer[256];
    // The GNU strerror_r, which returns the text (thread-safe, unlike strerror).
    return QString::fromLocal8Bit(::strerror_r(error, buffer, sizeof buffer));
}

std::optional<struct stat> FileAccess::statusOf(const QByteArray &path) {
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0)
        return std::nullopt;
    return status;
}

std::optional<struct stat> FileAccess::statusThrough(const QByteArray &path) {
    struct stat status {};
    if (::stat(path.constData(), &status) != 0)
        return std::nullopt;
    return status;
}

#include "platform/fs/RawListing.h"

#include "platform/fs/UniqueFd.h"

#include <QFile>
#include <QStringDecoder>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

// Qt takes file names as UTF-8, so a valid UTF-8 name comes back as the same
// bytes, and any other would come back with replacement characters, naming a
// different entry. (Comparing the bytes after a round trip through QFile
// would drop accented names on macOS instead, where Qt normalises names on
// the way in and out and the file system takes both forms as one name.)
bool RawListing::isUtf8(const QByteArray &name) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(name);
    return !decoder.hasError();
}

RawListing::Names RawListing::of(int folder) {
    Names result;
    // The stream takes its own descriptor, so the caller's stays usable.
    const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) {
        result.error = errno;
        return result;
    }
    DIR *dir = ::fdopendir(copy);
    if (!dir) {
        result.error = errno;
        ::close(copy);
        return result;
    }
    ::rewinddir(dir);
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(dir);
        if (!entry) {
            result.error = errno;
            break;
        }
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            result.names.append(name);
    }
    ::closedir(dir);
    return result;
}

RawListing::Names RawListing::at(const QByteArray &path) {
    const UniqueFd folder(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid())
        return {{}, errno};
    return of(folder.get());
}

QStringList RawListing::utf8Names(const QString &folder) {
    const Names listed = at(QFile::encodeName(folder));
    QStringList names;
    names.reserve(listed.names.size());
    for (const QByteArray &raw : listed.names) {
        if (isUtf8(raw))
            names.append(QFile::decodeName(raw));
    }
    return names;
}

bool RawListing::holdsFiles(const QByteArray &path) {
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0)
        return false;
    if (!S_ISDIR(status.st_mode))
        return true;
    // Depth first with a list of folders still to read; each folder is read
    // whole and closed before the next.
    QList<QByteArray> pending{path};
    while (!pending.isEmpty()) {
        const QByteArray folder = pending.takeLast();
        const UniqueFd fd(
            ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW));
        if (!fd.valid())
            return true;
        const Names listed = of(fd.get());
        if (listed.error != 0)
            return true;
        for (const QByteArray &name : listed.names) {
            struct stat child {};
            if (::fstatat(fd.get(), name.constData(), &child, AT_SYMLINK_NOFOLLOW) != 0 ||
                !S_ISDIR(child.st_mode))
                return true;
            pending.append(folder + '/' + name);
        }
    }
    return false;
}

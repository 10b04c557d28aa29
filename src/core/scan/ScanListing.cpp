#include "core/scan/ScanListing.h"

#include "platform/FileSystem.h"
#include "platform/Platform.h"

#include <QFile>
#include <QStringDecoder>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

namespace {

struct DirectoryCloser {
    void operator()(DIR *dir) const { ::closedir(dir); }
};

// Qt takes file names as UTF-8, so a valid UTF-8 name comes back as the same
// bytes, and any other would come back with replacement characters, naming a
// different entry. (Comparing the bytes after a round trip through QFile
// would drop accented names on macOS instead, where Qt normalises names on
// the way in and out and the file system takes both forms as one name.)
bool isUtf8(const QByteArray &name) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(name);
    return !decoder.hasError();
}

} // namespace

QStringList ScanListing::entryNames(const QString &folder) {
    // Read with readdir rather than QDir: only the raw bytes tell whether a
    // decoded name still names the same entry.
    const std::unique_ptr<DIR, DirectoryCloser> dir(
        ::opendir(QFile::encodeName(folder).constData()));
    if (!dir)
        return {};
    QStringList names;
    while (const dirent *entry = ::readdir(dir.get())) {
        const QByteArray raw(entry->d_name);
        if (raw == "." || raw == "..")
            continue;
        if (!isUtf8(raw))
            continue;
        names.append(QFile::decodeName(raw));
    }
    return names;
}

QList<TrashEntry> ScanListing::identifiedEntries(const QString &folder) {
    const std::unique_ptr<DIR, DirectoryCloser> dir(
        ::opendir(QFile::encodeName(folder).constData()));
    if (!dir)
        return {};
    QList<TrashEntry> entries;
    while (const dirent *entry = ::readdir(dir.get())) {
        const QByteArray raw(entry->d_name);
        if (raw == "." || raw == ".." || raw == ".DS_Store")
            continue;
        struct stat status {};
        if (::fstatat(::dirfd(dir.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        entries.append({raw, quint64(status.st_dev), quint64(status.st_ino), 0});
    }
    return entries;
}

bool ScanListing::isRepresentable(const QByteArray &name) {
    return isUtf8(name);
}

QStringList ScanListing::childPaths(const QString &folder) {
    QStringList paths;
    for (const QString &name : entryNames(folder)) {
        if (name != QLatin1String(".DS_Store"))
            paths.append(joinPath(folder, name));
    }
    return paths;
}

bool ScanListing::staysInside(const QString &path, const QString &folder) {
    const Platform &platform = Platform::current();
    const QString resolvedFolder = platform.normalisedPath(folder);
    if (resolvedFolder.isEmpty() || resolvedFolder == QLatin1String("/"))
        return false;
    return platform.normalisedPath(path).startsWith(resolvedFolder + QLatin1Char('/'));
}

bool ScanListing::holdsFiles(const QString &path) {
    struct stat status {};
    const QByteArray top = QFile::encodeName(path);
    if (::lstat(top.constData(), &status) != 0)
        return false;
    if (!S_ISDIR(status.st_mode))
        return true;
    // Depth first with a list of folders still to read, so no descriptor is
    // held while a deeper folder is read.
    QList<QByteArray> pending{top};
    while (!pending.isEmpty()) {
        const QByteArray folder = pending.takeLast();
        const std::unique_ptr<DIR, DirectoryCloser> dir(::opendir(folder.constData()));
        if (!dir)
            return true;
        while (const dirent *entry = ::readdir(dir.get())) {
            const QByteArray name(entry->d_name);
            if (name == "." || name == "..")
                continue;
            const QByteArray child = folder + '/' + name;
            bool isFolder = entry->d_type == DT_DIR;
            if (entry->d_type == DT_UNKNOWN) {
                struct stat childStatus {};
                isFolder =
                    ::lstat(child.constData(), &childStatus) == 0 && S_ISDIR(childStatus.st_mode);
            }
            if (!isFolder)
                return true;
            pending.append(child);
        }
    }
    return false;
}

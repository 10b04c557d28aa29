#include "core/scan/ScanListing.h"

#include "platform/FileSystem.h"
#include "platform/Platform.h"

#include <QFile>

#include <dirent.h>

#include <memory>

namespace {

struct DirectoryCloser {
    void operator()(DIR *dir) const { ::closedir(dir); }
};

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
        const QString name = QFile::decodeName(raw);
        if (QFile::encodeName(name) != raw)
            continue;
        names.append(name);
    }
    return names;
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

#include "core/scan/ScanListing.h"

#include "platform/FileSystem.h"
#include "platform/fs/RawListing.h"
#include "platform/Platform.h"

QStringList ScanListing::entryNames(const QString &folder) {
    // Raw names rather than QDir's: only the raw bytes tell whether a
    // decoded name still names the same entry.
    return RawListing::utf8Names(folder);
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

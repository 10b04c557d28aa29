/*
 * Lists folders for the scanners and tells which entries can be offered by path. Names come either
 * decoded, for items addressed by path, or as raw bytes with device and inode, for the Trash.
 * staysInside() compares resolved paths.
 */
#include "core/scan/ScanListing.h"

#include "platform/FileSystem.h"
#include "platform/fs/FileAccess.h"
#include "platform/fs/FileIdentity.h"
#include "platform/fs/RawListing.h"
#include "platform/Platform.h"

#include <QFile>

QStringList ScanListing::entryNames(const QString &folder) {
    // Raw names rather than QDir's: only the raw bytes tell whether a
    // decoded name still names the same entry.
    return RawListing::utf8Names(folder);
}

QList<TrashEntry> ScanListing::identifiedEntries(const QString &folder) {
    // The names and their identities are read through the same open descriptor, so they refer to
    // one folder even if its path is changed meanwhile.
    const UniqueFd fd = FileAccess::openFolder(QFile::encodeName(folder));
    if (!fd.valid())
        return {};
    QList<TrashEntry> entries;
    for (const QByteArray &name : RawListing::of(fd.get()).names) {
        if (name == ".DS_Store")
            continue;
        // An entry whose identity cannot be read, for instance because it has just been deleted,
        // is left out.
        const std::optional<FileIdentity> identity = FileIdentity::at(fd.get(), name.constData());
        if (!identity)
            continue;
        entries.append(
            {name, quint64(identity->device), quint64(identity->inode), 0, identity->changedNs});
    }
    return entries;
}

bool ScanListing::isRepresentable(const QByteArray &name) {
    return RawListing::isUtf8(name);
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
    // The added slash keeps /a/bc from counting as inside /a/b, and excludes the folder itself.
    return platform.normalisedPath(path).startsWith(resolvedFolder + QLatin1Char('/'));
}

bool ScanListing::holdsFiles(const QString &path) {
    return RawListing::holdsFiles(QFile::encodeName(path));
}

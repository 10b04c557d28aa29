/*
 * Handles paths purely as text, except for the directory listing and the existence check; listed
 * names become full paths through the same join that other callers use.
 */
#include "platform/FileSystem.h"

#include "platform/fs/RawListing.h"

#include <QFileInfo>

QStringList immediateChildren(const QString &folder) {
    const QStringList names = RawListing::utf8Names(folder);
    QStringList paths;
    paths.reserve(names.size());
    for (const QString &name : names) {
        if (name == QLatin1String(".DS_Store"))
            continue;
        paths.append(joinPath(folder, name));
    }
    return paths;
}

QString joinPath(const QString &folder, const QString &name) {
    QString base = folder;
    // Stopping at one character keeps the root: "//" shrinks to "/", not to an empty string.
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (base == QLatin1String("/"))
        return base + name;
    return base + QLatin1Char('/') + name;
}

QString lastPathComponent(const QString &path) {
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    if (trimmed == QLatin1String("/"))
        return trimmed;
    // Without a slash, lastIndexOf gives -1, so mid(0) returns the whole name.
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

bool fileExists(const QString &path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

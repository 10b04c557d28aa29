/*
 * Resolves each base folder from its environment variable through folder(), which otherwise
 * returns the caller's fallback under home unchanged.
 */
#include "platform/XdgFolders.h"

#include <QDir>

QString XdgFolders::folder(const char *variable, const QString &fallback) {
    const QString value = qEnvironmentVariable(variable);
    if (value.isEmpty() || !QDir::isAbsolutePath(value))
        return fallback;
    // Cleaning works on the text alone: "/data/../cache/" becomes "/cache", with no link resolved.
    return QDir::cleanPath(value);
}

QString XdgFolders::cacheHome(const QString &home) {
    return folder("XDG_CACHE_HOME", home + QStringLiteral("/.cache"));
}

QString XdgFolders::dataHome(const QString &home) {
    return folder("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
}

QString XdgFolders::configHome(const QString &home) {
    return folder("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
}

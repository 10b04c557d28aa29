#pragma once

#include <QString>

// The freedesktop.org base folders.
namespace XdgFolders {

// The folder named by the environment variable `variable`, or `fallback` when
// it is unset or not absolute (the base-directory rules ignore relative
// values), without "." and ".." or a trailing separator.
QString folder(const char *variable, const QString &fallback);

// $XDG_CACHE_HOME, $XDG_DATA_HOME and $XDG_CONFIG_HOME with their standard
// fallbacks under `home`.
QString cacheHome(const QString &home);
QString dataHome(const QString &home);
QString configHome(const QString &home);

} // namespace XdgFolders

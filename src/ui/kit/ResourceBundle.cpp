/*
 * Builds resource paths from a root held in a function-local static and read on each call, so
 * replacing it affects only later lookups.
 */
#include "ui/kit/ResourceBundle.h"

namespace {

QString &overrideRoot() {
    static QString root;
    return root;
}

} // namespace

QString ResourceBundle::root() {
    const QString &custom = overrideRoot();
    return custom.isEmpty() ? QStringLiteral(":/sweepwell") : custom;
}

QString ResourceBundle::filePath(const QString &relativePath) {
    return root() + QLatin1Char('/') + relativePath;
}

void ResourceBundle::setRootForTesting(const QString &folder) {
    overrideRoot() = folder;
}

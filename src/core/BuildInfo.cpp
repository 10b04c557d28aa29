/*
 * Turns the constants of BuildInfoValues into strings and composes the version text that
 * nameApplication() hands to Qt.
 */
#include "core/BuildInfo.h"

#include "BuildInfoValues.h"

#include <QCoreApplication>

namespace BuildInfo {

QString applicationId() {
    return QString::fromUtf8(BuildInfoValues::applicationId);
}

QString version() {
    return QString::fromUtf8(BuildInfoValues::version);
}

QString revision() {
    return QString::fromUtf8(BuildInfoValues::revision);
}

QString versionText() {
    const QString built = revision();
    // Without a revision the parentheses go too, giving "1.0.0" and not "1.0.0 ()".
    return built.isEmpty() ? version() : version() + QStringLiteral(" (") + built + u')';
}

void nameApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Sweepwell"));
    QCoreApplication::setApplicationName(QStringLiteral("Sweepwell"));
    QCoreApplication::setApplicationVersion(versionText());
}

} // namespace BuildInfo

/*
 * Holds the parsed count of unavailable devices between limits counted directly in the text.
 */
#include "FuzzChecks.h"

#include "core/scan/ScanHelpers.h"

QString FuzzChecks::deviceListing(const QByteArray &input) {
    const QString output = QString::fromUtf8(input);
    const qsizetype count = ScanHelpers::parseUnavailableDeviceCount(output);
    if (count < 0)
        return QStringLiteral("a negative device count");
    if (count > output.count(QLatin1String("(unavailable")))
        return QStringLiteral("more unavailable devices than marks in the output");
    // The last line may lack its newline, hence the extra one: text without a newline still allows
    // a count of 1.
    if (count > output.count(QLatin1Char('\n')) + 1)
        return QStringLiteral("more unavailable devices than lines");
    if (count == 0 && output.contains(QLatin1String("(unavailable")))
        return QStringLiteral("a marked device was not counted");
    return {};
}

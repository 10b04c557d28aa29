/*
 * Builds the expected label from the parsed fields and compares it with the one the reader gives,
 * returning at the first mismatch.
 */
#include "FuzzChecks.h"

#include "core/scan/BackupInfo.h"
#include "platform/Formatting.h"

QString FuzzChecks::backupPropertyList(const QByteArray &input) {
    const BackupInfo info = BackupInfo::fromPropertyList(input);
    const QString folder = QStringLiteral("00008030-001A2B3C4D5E6F70");
    const QString label = info.label(folder);

    // The device name wins over the product name, and the folder serves only when both are absent.
    // A name that is present but empty is still used.
    const QString name = info.deviceName.value_or(info.productName.value_or(folder));
    if (!label.startsWith(name))
        return QStringLiteral("the label does not begin with the device, product or folder name");
    if (!info.lastBackupDate) {
        if (label != name)
            return QStringLiteral("the label carries more than the name although no date is known");
        return {};
    }
    if (!info.lastBackupDate->isValid())
        return QStringLiteral("the backup date was read as an invalid date");
    if (label != name + QStringLiteral(" — ") + Formatting::mediumDate(*info.lastBackupDate))
        return QStringLiteral("the label is not the name, \" — \" and the date");
    return {};
}

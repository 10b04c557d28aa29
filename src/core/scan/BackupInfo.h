#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// What the "Info.plist" of a device backup tells about the backup. Every
// field is optional on its own: a value of the wrong type counts as absent,
// and a file that cannot be read or parsed gives no fields at all.
struct BackupInfo {
    std::optional<QString> deviceName;
    std::optional<QString> productName;
    std::optional<QDateTime> lastBackupDate;

    // Parses property-list bytes, XML or binary.
    static BackupInfo fromPropertyList(const QByteArray &data);
    // Reads and parses the file at `path`; only a regular file is read.
    static BackupInfo fromFile(const QString &path);

    // The label a backup folder named `folderName` is shown with: the device
    // name, else the product name, else the folder name; followed by " — "
    // and the date in the medium date style when the backup date is known.
    QString label(const QString &folderName) const;
};

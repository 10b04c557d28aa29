/*
 * Turns one answer per folder into two lookups, folder to device id and device id to figures, so
 * folders on the same file system share one entry. Both measure functions end in the constructor,
 * and volumeOf() chains the two lookups.
 */
#include "core/ledger/DiskSnapshot.h"

#include "core/threading/InterfaceThread.h"

#include <QtConcurrent>

DiskSnapshot::DiskSnapshot(QStringList folders, const QList<std::optional<VolumeFigures>> &answers)
    : m_folders(std::move(folders)) {
    for (qsizetype index = 0; index < m_folders.size() && index < answers.size(); ++index) {
        const std::optional<VolumeFigures> &figures = answers.at(index);
        // The folder stays in m_folders but gets no device, so volumeOf() returns none for it.
        if (!figures)
            continue;
        m_deviceOfFolder.insert(m_folders.at(index), figures->deviceId);
        // Only the first answer of a device is kept: folders on devices 7, 7 and 9 leave two
        // volumes, so a sum over volumes() counts no disk twice.
        if (!volume(figures->deviceId))
            m_volumes.append(*figures);
    }
}

DiskSnapshot DiskSnapshot::measure(const QStringList &folders, std::chrono::milliseconds timeBox) {
    return DiskSnapshot(folders, VolumeStats::measure(folders, timeBox));
}

QFuture<DiskSnapshot> DiskSnapshot::measureInBackground(const QStringList &folders) {
    // The lambda holds its own copy of the list because it may run after the caller's list is
    // gone.
    return QtConcurrent::run(&InterfaceThread::backgroundPool(),
                             [folders] { return measure(folders); });
}

std::optional<VolumeFigures> DiskSnapshot::volumeOf(const QString &folder) const {
    const auto device = m_deviceOfFolder.constFind(folder);
    if (device == m_deviceOfFolder.constEnd())
        return std::nullopt;
    return volume(*device);
}

std::optional<VolumeFigures> DiskSnapshot::volume(quint64 deviceId) const {
    for (const VolumeFigures &figures : m_volumes) {
        if (figures.deviceId == deviceId)
            return figures;
    }
    return std::nullopt;
}

#pragma once

#include "platform/VolumeStats.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// The file systems that hold a set of folders, measured at one moment. A
// folder whose file system did not answer in time has no figures. A plain
// value, copied freely between threads.
class DiskSnapshot final {
public:
    DiskSnapshot() = default;
    // The snapshot made of `answers`, one per folder in the same order (what
    // VolumeStats::measure returns).
    DiskSnapshot(QStringList folders, const QList<std::optional<VolumeFigures>> &answers);

    // Measures the file systems of `folders`. Blocks for at most the time
    // box: call it on a background worker.
    static DiskSnapshot measure(const QStringList &folders,
                                std::chrono::milliseconds timeBox = VolumeStats::defaultTimeBox);
    // measure() on InterfaceThread::backgroundPool(); returns at once.
    static QFuture<DiskSnapshot> measureInBackground(const QStringList &folders);

    // The folders asked for, answered or not.
    const QStringList &folders() const { return m_folders; }
    // The figures of the file system that holds `folder`, when it was asked
    // for and answered.
    std::optional<VolumeFigures> volumeOf(const QString &folder) const;
    std::optional<VolumeFigures> volume(quint64 deviceId) const;
    // Every file system that answered, once each, in the order of the first
    // folder on it.
    const QList<VolumeFigures> &volumes() const { return m_volumes; }

private:
    QStringList m_folders;
    QHash<QString, quint64> m_deviceOfFolder;
    QList<VolumeFigures> m_volumes;
};

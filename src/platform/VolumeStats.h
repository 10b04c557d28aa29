#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

// The figures of one file system, as the file system itself reports them
// (statvfs): what `df` shows for it.
struct VolumeFigures {
    // The device of the measured folder (st_dev): two folders with the same
    // device lie on the same file system.
    quint64 deviceId = 0;
    // Where the file system is mounted, and the name the system shows for it
    // (the volume name on a Mac, the label or mount point on Linux).
    QString rootPath;
    QString name;
    qint64 capacityBytes = 0;
    // Free blocks, including those reserved for the system.
    qint64 freeBytes = 0;
    // What an ordinary user may still write: `df`'s "Available".
    qint64 availableBytes = 0;
    // The unit the file system counts in (its fragment size).
    qint64 blockSize = 0;

    friend bool operator==(const VolumeFigures &, const VolumeFigures &) = default;
};

// Measures file systems off the interface thread, each measurement
// time-boxed: a network mount that has gone away can block statvfs for
// minutes, and a measurement that does not answer in time gives no figures.
//
// Thread safety: measure() may be called from any thread but blocks it (up
// to the time box); call it on a background worker, never on the interface
// thread. setSource() is for tests, between runs.
namespace VolumeStats {

// Where figures come from: the figures of the file system that holds the
// folder at `folder` (links followed), or none when it cannot be measured.
// Called on a thread of its own; it may block.
using Source = std::function<std::optional<VolumeFigures>(const QString &folder)>;

inline constexpr std::chrono::milliseconds defaultTimeBox{2000};

// The system's own figures: stat and statvfs on the folder, and the mount's
// root and name from the mount table (QStorageInfo).
std::optional<VolumeFigures> systemFigures(const QString &folder);

// The figures of each folder's file system, in the order given, with the
// current source. Each folder is measured on a thread of its own; whatever
// has not answered when `timeBox` runs out gives none (its thread is left
// to finish on its own, and its answer is dropped).
QList<std::optional<VolumeFigures>> measure(const QStringList &folders,
                                            std::chrono::milliseconds timeBox = defaultTimeBox);

// Replaces the source (tests only); an empty function restores
// systemFigures. Not to be called while a measurement runs.
void setSource(Source source);

} // namespace VolumeStats

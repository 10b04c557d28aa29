#include "platform/VolumeStats.h"

#include <QFile>
#include <QStorageInfo>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <sys/stat.h>
#include <sys/statvfs.h>

namespace {

std::mutex sourceMutex;
VolumeStats::Source installedSource;

VolumeStats::Source currentSource() {
    const std::lock_guard lock(sourceMutex);
    if (installedSource)
        return installedSource;
    return &VolumeStats::systemFigures;
}

// One call's answers. Shared with the measuring threads, so a thread that
// answers after the time box writes into a batch nobody reads any more
// instead of into freed memory.
struct Batch {
    std::mutex mutex;
    std::condition_variable answered;
    QList<std::optional<VolumeFigures>> figures;
    qsizetype pending = 0;
};

} // namespace

std::optional<VolumeFigures> VolumeStats::systemFigures(const QString &folder) {
    const QByteArray encoded = QFile::encodeName(folder);
    struct stat status {};
    struct statvfs stats {};
    if (encoded.isEmpty() || ::stat(encoded.constData(), &status) != 0 ||
        ::statvfs(encoded.constData(), &stats) != 0)
        return std::nullopt;
    const auto unit = static_cast<qint64>(stats.f_frsize ? stats.f_frsize : stats.f_bsize);
    VolumeFigures figures;
    figures.deviceId = static_cast<quint64>(status.st_dev);
    figures.capacityBytes = static_cast<qint64>(stats.f_blocks) * unit;
    figures.freeBytes = static_cast<qint64>(stats.f_bfree) * unit;
    figures.availableBytes = static_cast<qint64>(stats.f_bavail) * unit;
    figures.blockSize = unit;
    const QStorageInfo storage(folder);
    figures.rootPath = storage.rootPath();
    figures.name = storage.displayName();
    return figures;
}

QList<std::optional<VolumeFigures>> VolumeStats::measure(const QStringList &folders,
                                                         std::chrono::milliseconds timeBox) {
    auto batch = std::make_shared<Batch>();
    batch->figures.resize(folders.size());
    batch->pending = folders.size();
    const Source source = currentSource();
    for (qsizetype index = 0; index < folders.size(); ++index) {
        // A plain detached thread rather than a pool's: a statvfs stuck on a
        // dead mount never returns, and would hold a pool thread for good.
        std::thread([batch, source, folder = folders.at(index), index] {
            std::optional<VolumeFigures> figures = source(folder);
            const std::lock_guard lock(batch->mutex);
            batch->figures[index] = std::move(figures);
            --batch->pending;
            batch->answered.notify_all();
        }).detach();
    }
    std::unique_lock lock(batch->mutex);
    batch->answered.wait_for(lock, timeBox, [&batch] { return batch->pending == 0; });
    return batch->figures;
}

void VolumeStats::setSource(Source source) {
    const std::lock_guard lock(sourceMutex);
    installedSource = std::move(source);
}

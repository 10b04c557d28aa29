/*
 * Answers VolumeStats' questions from a table of roots, so tests choose what each disk reports.
 * The constructor installs a lambda as the source, which looks a folder up in the table; the table
 * and its mutex are shared with the methods that edit it. The destructor takes the lambda out
 * again and then wakes the threads still waiting on a hanging root.
 */
#include "FakeVolumes.h"

#include <QHash>

#include <atomic>
#include <future>
#include <mutex>

struct FakeVolumes::Shared {
    std::mutex mutex;
    // Every root, with its figures; none for a disk that hangs.
    QHash<QString, std::optional<VolumeFigures>> roots;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> calls = 0;
};

namespace {

// The slash is added before the prefix is compared, so /media/usb2 does not count as under
// /media/usb. The root "/" needs its own test, as the prefix would become "//".
bool isUnder(const QString &folder, const QString &root) {
    return folder == root || root == QStringLiteral("/") ||
           folder.startsWith(root + QLatin1Char('/'));
}

} // namespace

FakeVolumes::FakeVolumes()
    : m_shared(std::make_shared<Shared>()) {
    // The source holds the shared part, so a measuring thread that is still
    // waiting when the scope ends finds it alive.
    VolumeStats::setSource([shared = m_shared](const QString &folder) {
        // Counted before the lookup, so a folder that hangs or matches no root counts too.
        ++shared->calls;
        std::optional<VolumeFigures> answer;
        bool hangs = false;
        {
            const std::lock_guard lock(shared->mutex);
            // QHash has no fixed order, so the key lengths decide: for /media/usb/x, /media/usb
            // (10) beats / (1) whichever comes first.
            qsizetype longest = -1;
            for (auto root = shared->roots.cbegin(); root != shared->roots.cend(); ++root) {
                if (isUnder(folder, root.key()) && root.key().size() > longest) {
                    longest = root.key().size();
                    answer = root.value();
                    hangs = !root.value();
                }
            }
        }
        // The wait happens after the lock is given up; otherwise one hanging folder would block
        // every other lookup and add().
        if (hangs) {
            shared->released.wait();
            return std::optional<VolumeFigures>();
        }
        return answer;
    });
}

FakeVolumes::~FakeVolumes() {
    VolumeStats::setSource({});
    m_shared->release.set_value();
}

void FakeVolumes::add(const QString &root, quint64 deviceId, qint64 capacity, qint64 available,
                      const QString &name) {
    VolumeFigures figures;
    figures.deviceId = deviceId;
    figures.rootPath = root;
    figures.name = name.isEmpty() ? root : name;
    figures.capacityBytes = capacity;
    figures.freeBytes = available;
    figures.availableBytes = available;
    figures.blockSize = 4096;
    const std::lock_guard lock(m_shared->mutex);
    m_shared->roots.insert(root, figures);
}

void FakeVolumes::setAvailable(const QString &root, qint64 available) {
    const std::lock_guard lock(m_shared->mutex);
    std::optional<VolumeFigures> &figures = m_shared->roots[root];
    if (figures) {
        figures->availableBytes = available;
        figures->freeBytes = available;
    }
}

void FakeVolumes::hang(const QString &root) {
    const std::lock_guard lock(m_shared->mutex);
    m_shared->roots.insert(root, std::nullopt);
}

int FakeVolumes::calls() const {
    return m_shared->calls;
}

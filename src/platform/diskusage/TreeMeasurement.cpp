#include "platform/diskusage/TreeMeasurement.h"

#include <utility>

TreeMeasurement::TreeMeasurement(QByteArray path)
    : m_path(std::move(path)) {}

bool TreeMeasurement::claim(const struct stat &status) {
    // du remembers (device, inode) only for non-directories with more than
    // one link, and for the duration of one invocation, i.e. one tree.
    if (S_ISDIR(status.st_mode) || status.st_nlink <= 1)
        return true;
    const QMutexLocker lock(&m_linksMutex);
    return m_linkedFiles.insert({status.st_dev, status.st_ino}).second;
}

void TreeMeasurement::setState(State state) {
    // A failure decides the result for good; running out of resources only
    // matters while nothing has failed (du would fail on the same tree).
    State expected = State::Measuring;
    if (!m_state.compare_exchange_strong(expected, state) && state == State::Failed)
        m_state.store(State::Failed);
}

qint64 TreeMeasurement::bytes() const {
    if (state() != State::Measuring)
        return 0;
    // du adds up bytes (blocks * 512) and prints them in KiB rounded up.
    const qint64 blocks = m_blocks.load();
    return (blocks + 1) / 2 * 1024;
}

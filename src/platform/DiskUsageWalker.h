#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

class DirectoryChunk;
class QThreadPool;
class TreeMeasurement;

// Walks trees for their disk usage, exactly as du does (see TreeMeasurement),
// on the calling thread and, whenever one is idle, on helper threads: a whole
// tree, a subfolder or a large part of one folder's listing is handed to an
// idle helper instead of being walked here. Every piece of work stays bound
// to its own TreeMeasurement, so the trees' results are the same as if each
// had been measured alone.
//
// Never follows a symbolic link: folders are opened relative to their
// parent's descriptor with O_NOFOLLOW, everything else is examined with
// fstatat(AT_SYMLINK_NOFOLLOW).
//
// Use from one thread. The trees must outlive waitForHelpers().
class DiskUsageWalker final {
public:
    explicit DiskUsageWalker(QThreadPool &helpers);
    // Waits for the helpers, so nothing outlives the trees by accident.
    ~DiskUsageWalker();
    DiskUsageWalker(const DiskUsageWalker &) = delete;
    DiskUsageWalker &operator=(const DiskUsageWalker &) = delete;

    // Measures `tree` here; idle helpers take parts of it.
    void measure(TreeMeasurement &tree);
    // Gives `tree` to an idle helper, or measures it here when none is idle.
    void measureSoon(TreeMeasurement &tree);
    // Returns once every piece handed to helpers has been walked.
    void waitForHelpers();

private:
    void walkDirectory(TreeMeasurement &tree, int fd, int depth);
    void walkEntries(TreeMeasurement &tree, int dirFd, const DirectoryChunk &chunk, int depth);
    void descend(TreeMeasurement &tree, int dirFd, const char *name, int depth);
    // Runs `work` on an idle helper; false (and `work` dropped) when none is.
    bool handOff(std::function<void()> work);
    void helperFinished();

    QThreadPool &m_helpers;
    std::mutex m_mutex;
    std::condition_variable m_allDone;
    int m_outstanding = 0;
};

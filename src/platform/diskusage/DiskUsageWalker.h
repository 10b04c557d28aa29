#pragma once

#include "platform/diskusage/DirectoryChunk.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

class QThreadPool;
class TreeMeasurement;

// Walks trees for their disk usage exactly as du does (see TreeMeasurement),
// on the calling thread and on helper threads recruited from a pool while
// there is work to share.
//
// Each participating thread walks depth first from its own queue of pending
// folders. Whenever another participant is idle (or a helper can still be
// recruited), it gives away the oldest folder it has queued, the one most
// likely to hold a large subtree, or a large part of a folder's listing. Every
// piece of work stays bound to its own TreeMeasurement, so each tree's result
// is the same as if it had been measured alone.
//
// Never follows a symbolic link: folders are opened relative to their
// parent's descriptor with O_NOFOLLOW and everything else is examined with
// fstatat(AT_SYMLINK_NOFOLLOW). A queued folder holds its parent open, not
// itself, so a walk holds about one descriptor per level of depth.
//
// Use from one thread: add() the trees, then run(). The trees must outlive
// run().
class DiskUsageWalker final {
public:
    explicit DiskUsageWalker(QThreadPool &helpers);
    ~DiskUsageWalker();
    DiskUsageWalker(const DiskUsageWalker &) = delete;
    DiskUsageWalker &operator=(const DiskUsageWalker &) = delete;

    void add(TreeMeasurement &tree);
    // Measures every added tree; returns when all are done and every helper
    // has left.
    void run();

private:
    class Folder;
    struct Work {
        enum class Kind { Root, Folder, Entries } kind = Kind::Root;
        TreeMeasurement *tree = nullptr;
        // Folder: the open parent and the folder's name in it. Entries: the
        // open folder whose listing `entries` is a part of.
        std::shared_ptr<Folder> folder;
        std::string name;
        std::shared_ptr<const DirectoryChunk> entries;
        int depth = 0;
    };
    using Queue = std::deque<Work>;

    void participate();
    bool take(Queue &mine);
    void perform(Work &work, Queue &mine);
    void measureRoot(TreeMeasurement &tree, Queue &mine);
    void walkFolder(TreeMeasurement &tree, int fd, int depth, Queue &mine);
    void walkEntries(TreeMeasurement &tree, const std::shared_ptr<Folder> &folder,
                     const DirectoryChunk &entries, int depth, Queue &mine);
    // Whether work given away now would be taken up soon.
    bool othersWantWork() const;
    void share(Work work);
    void recruit();

    QThreadPool &m_pool;
    const int m_maxHelpers;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    Queue m_shared;
    int m_participants = 0;
    // Helpers asked for and not yet gone (started or not).
    int m_helpersOut = 0;
    bool m_done = false;
    std::atomic<int> m_idle{0};
    std::atomic<int> m_recruited{0};
};

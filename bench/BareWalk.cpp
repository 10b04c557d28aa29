/*
 * Adds up the 512-byte blocks of the files and folders under the given roots with a group of
 * threads that trade work. blocks() opens the roots, queues them in one Walk and starts the
 * threads, which loop in run(): take() fetches queued work, walk() lists a folder and entries()
 * examines its records, pushing subfolders onto the thread's own stack. Work goes back to the
 * shared queue while some thread is idle. The walk ends when all threads are idle and the queue is
 * empty, so the count given to Walk must equal the number of threads calling run().
 */
#include "BareWalk.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string_view>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// A folder to walk from the start, or (when `listing` is not empty) a
// buffer of its getdents64 records to work through. Owns `fd`.
struct Work {
    int fd = -1;
    std::vector<char> listing;
};

class Walk final {
public:
    explicit Walk(int threads)
        : m_threads(threads) {}

    void share(Work work) {
        {
            const std::lock_guard lock(m_mutex);
            m_shared.push_back(std::move(work));
        }
        m_ready.notify_one();
    }

    void run() {
        // Summed locally and added to the atomic once, so threads do not contend over it at each
        // folder.
        std::int64_t blocks = 0;
        std::vector<Work> mine;
        while (take(mine)) {
            while (!mine.empty()) {
                Work work = std::move(mine.back());
                mine.pop_back();
                blocks += walk(work, mine);
                // Someone is idle: give away the oldest queued folder, the
                // one most likely to hold a large subtree.
                if (mine.size() > 1 && m_idle.load(std::memory_order_relaxed) > 0) {
                    // At least one folder stays in `mine`, so giving work away does not leave this
                    // thread idle.
                    share(std::move(mine.front()));
                    mine.erase(mine.begin());
                }
            }
        }
        m_blocks += blocks;
    }

    std::int64_t total() const { return m_blocks; }

private:
    bool take(std::vector<Work> &mine) {
        std::unique_lock lock(m_mutex);
        ++m_idle;
        // The last thread to become idle with nothing queued wakes the others; their wait
        // condition now holds, and each returns false.
        if (m_idle == m_threads && m_shared.empty()) {
            m_ready.notify_all();
            return false;
        }
        m_ready.wait(lock, [this] { return !m_shared.empty() || m_idle == m_threads; });
        if (m_shared.empty())
            return false;
        --m_idle;
        mine.push_back(std::move(m_shared.front()));
        m_shared.pop_front();
        return true;
    }

    std::int64_t walk(Work &work, std::vector<Work> &mine) {
        std::int64_t blocks = 0;
        if (!work.listing.empty()) {
            blocks = entries(work.fd, work.listing.data(),
                             static_cast<ssize_t>(work.listing.size()), mine);
        } else {
            alignas(8) char buffer[32 * 1024];
            for (;;) {
                const ssize_t filled = ::getdents64(work.fd, buffer, sizeof buffer);
                if (filled <= 0)
                    break;
                if (filled > 8 * 1024 && m_idle.load(std::memory_order_relaxed) > 0) {
                    // The receiver closes its own duplicate, as walk() closes work.fd after this
                    // loop. It only resolves names against the descriptor, so the folder offset
                    // both share does not matter.
                    share({::dup(work.fd), std::vector<char>(buffer, buffer + filled)});
                    continue;
                }
                blocks += entries(work.fd, buffer, filled, mine);
            }
        }
        ::close(work.fd);
        return blocks;
    }

    static std::int64_t entries(int fd, const char *buffer, ssize_t filled,
                                std::vector<Work> &mine) {
        std::int64_t blocks = 0;
        for (ssize_t at = 0; at < filled;) {
            const auto *entry = reinterpret_cast<const dirent64 *>(buffer + at);
            // Records vary in length. Stepping on before the checks lets each `continue` below
            // skip just this entry.
            at += entry->d_reclen;
            const std::string_view name(entry->d_name);
            if (name == "." || name == "..")
                continue;
            struct statx status {};
            if (::statx(fd, entry->d_name, AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_BLOCKS,
                        &status) != 0)
                continue;
            blocks += static_cast<std::int64_t>(status.stx_blocks);
            if (S_ISDIR(status.stx_mode)) {
                const int child =
                    ::openat(fd, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (child >= 0)
                    mine.push_back({child, {}});
            }
        }
        return blocks;
    }

    const int m_threads;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<Work> m_shared;
    std::atomic<int> m_idle{0};
    std::atomic<std::int64_t> m_blocks{0};
};

} // namespace

std::int64_t BareWalk::blocks(const std::vector<std::string> &roots, int threads) {
    Walk walk(threads);
    // entries() counts what a folder holds, not the folder itself, so the roots' own blocks are
    // added here.
    std::int64_t rootBlocks = 0;
    for (const std::string &root : roots) {
        const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return -1;
        struct stat status {};
        ::fstat(fd, &status);
        rootBlocks += status.st_blocks;
        walk.share({fd, {}});
    }
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i)
        workers.emplace_back([&walk] { walk.run(); });
    for (std::thread &worker : workers)
        worker.join();
    // Read after the joins, when each run() has added its sum.
    return rootBlocks + walk.total();
}

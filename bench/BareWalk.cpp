#include "BareWalk.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string_view>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

class SharedStack final {
public:
    void push(int fd) {
        {
            const std::lock_guard lock(m_mutex);
            m_folders.push_back(fd);
        }
        m_ready.notify_one();
    }

    // The next folder, or -1 when every folder has been walked.
    int pop() {
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [this] { return !m_folders.empty() || m_busy == 0; });
        if (m_folders.empty())
            return -1;
        const int fd = m_folders.back();
        m_folders.pop_back();
        ++m_busy;
        return fd;
    }

    void done() {
        const std::lock_guard lock(m_mutex);
        if (--m_busy == 0 && m_folders.empty())
            m_ready.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::vector<int> m_folders;
    int m_busy = 0;
};

std::int64_t walkFolder(int fd, SharedStack &stack) {
    std::int64_t blocks = 0;
    alignas(8) char buffer[32 * 1024];
    for (;;) {
        const ssize_t filled = ::getdents64(fd, buffer, sizeof buffer);
        if (filled <= 0)
            break;
        for (ssize_t at = 0; at < filled;) {
            const auto *entry = reinterpret_cast<const dirent64 *>(buffer + at);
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
                    stack.push(child);
            }
        }
    }
    ::close(fd);
    return blocks;
}

} // namespace

std::int64_t BareWalk::blocks(const std::vector<std::string> &roots, int threads) {
    SharedStack stack;
    std::atomic<std::int64_t> total{0};
    for (const std::string &root : roots) {
        const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return -1;
        struct stat status {};
        ::fstat(fd, &status);
        total += status.st_blocks;
        stack.push(fd);
    }
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i) {
        workers.emplace_back([&] {
            std::int64_t mine = 0;
            for (int fd; (fd = stack.pop()) >= 0;) {
                mine += walkFolder(fd, stack);
                stack.done();
            }
            total += mine;
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    return total;
}

#include "platform/DiskUsageWalker.h"

#include "platform/DirectoryChunk.h"
#include "platform/DirectoryReader.h"
#include "platform/TreeMeasurement.h"

#include <QThreadPool>

#include <atomic>
#include <cerrno>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Deeper trees are left to du, which copes with any depth; a walk this deep
// would hold this many descriptors and stack frames per thread.
constexpr int maxDepth = 256;
// A chunk of a folder's listing at least this long is worth a helper's time.
constexpr std::size_t handOffEntries = 128;

// Work handed to helpers and not finished yet, across every walker. Read
// without the pool's lock so that a busy pool costs a walker nothing; a
// stale value only means one attempt too many or too few.
std::atomic<int> helpersBusy{0};

// An open folder shared by the pieces of its listing that run on different
// threads; closed when the last of them is done.
class SharedDescriptor final {
public:
    explicit SharedDescriptor(int fd)
        : m_fd(fd) {}
    ~SharedDescriptor() { ::close(m_fd); }
    SharedDescriptor(const SharedDescriptor &) = delete;
    SharedDescriptor &operator=(const SharedDescriptor &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// What an error means for the tree: running out of descriptors or memory is
// the walk's problem and du would still succeed; anything else (no access,
// an entry that vanished, an I/O error) makes du fail as well.
void noteError(TreeMeasurement &tree, int error) {
    if (error == EMFILE || error == ENFILE || error == ENOMEM)
        tree.needTool();
    else
        tree.fail();
}

} // namespace

DiskUsageWalker::DiskUsageWalker(QThreadPool &helpers)
    : m_helpers(helpers) {}

DiskUsageWalker::~DiskUsageWalker() {
    waitForHelpers();
}

void DiskUsageWalker::measureSoon(TreeMeasurement &tree) {
    if (!handOff([this, &tree] { measure(tree); }))
        measure(tree);
}

void DiskUsageWalker::measure(TreeMeasurement &tree) {
    // Like du, the path itself is examined without following a final link:
    // a link given as the path measures as the link.
    struct stat status {};
    if (::lstat(tree.path().constData(), &status) != 0) {
        noteError(tree, errno);
        return;
    }
    if (!S_ISDIR(status.st_mode)) {
        tree.addBlocks(status.st_blocks);
        return;
    }
    const int fd = ::open(tree.path().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        noteError(tree, errno);
        return;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || opened.st_dev != status.st_dev ||
        opened.st_ino != status.st_ino) {
        // Replaced between the two looks.
        ::close(fd);
        tree.fail();
        return;
    }
    walkDirectory(tree, fd, 0);
}

void DiskUsageWalker::waitForHelpers() {
    std::unique_lock lock(m_mutex);
    m_allDone.wait(lock, [this] { return m_outstanding == 0; });
}

void DiskUsageWalker::walkDirectory(TreeMeasurement &tree, int fd, int depth) {
    const auto folder = std::make_shared<SharedDescriptor>(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        noteError(tree, errno);
        return;
    }
    // Folders count with their own blocks and are never deduplicated.
    tree.addBlocks(status.st_blocks);

    DirectoryReader reader(fd);
    DirectoryChunk chunk;
    while (!tree.stopped() && reader.readInto(chunk)) {
        if (chunk.count() >= handOffEntries) {
            auto piece = std::make_shared<DirectoryChunk>(std::move(chunk));
            const bool handed = handOff([this, &tree, folder, piece, depth] {
                walkEntries(tree, folder->fd(), *piece, depth);
            });
            chunk = handed ? DirectoryChunk() : std::move(*piece);
            if (handed)
                continue;
        }
        walkEntries(tree, fd, chunk, depth);
    }
    if (reader.error() != 0)
        noteError(tree, reader.error());
}

void DiskUsageWalker::walkEntries(TreeMeasurement &tree, int dirFd, const DirectoryChunk &chunk,
                                  int depth) {
    qint64 blocks = 0;
    chunk.forEach([&](unsigned char type, std::string_view name) {
        if (tree.stopped())
            return;
        if (type == DT_DIR) {
            descend(tree, dirFd, name.data(), depth);
            return;
        }
        struct stat status {};
        if (::fstatat(dirFd, name.data(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            noteError(tree, errno);
            return;
        }
        if (S_ISDIR(status.st_mode))
            descend(tree, dirFd, name.data(), depth);
        else if (tree.claim(status))
            blocks += status.st_blocks;
    });
    tree.addBlocks(blocks);
}

void DiskUsageWalker::descend(TreeMeasurement &tree, int dirFd, const char *name, int depth) {
    if (depth + 1 > maxDepth) {
        tree.needTool();
        return;
    }
    const int fd = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error != ENOTDIR && error != ELOOP) {
            noteError(tree, error);
            return;
        }
        // No longer a folder (replaced since it was listed): count what is
        // there now, as du would have found it.
        struct stat status {};
        if (::fstatat(dirFd, name, &status, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(status.st_mode))
            tree.fail();
        else if (tree.claim(status))
            tree.addBlocks(status.st_blocks);
        return;
    }
    if (!handOff([this, &tree, fd, depth] { walkDirectory(tree, fd, depth + 1); }))
        walkDirectory(tree, fd, depth + 1);
}

bool DiskUsageWalker::handOff(std::function<void()> work) {
    if (helpersBusy.load(std::memory_order_relaxed) >= m_helpers.maxThreadCount())
        return false;
    {
        const std::lock_guard lock(m_mutex);
        ++m_outstanding;
    }
    helpersBusy.fetch_add(1, std::memory_order_relaxed);
    const bool started = m_helpers.tryStart([this, work = std::move(work)] {
        work();
        helpersBusy.fetch_sub(1, std::memory_order_relaxed);
        helperFinished();
    });
    if (!started) {
        helpersBusy.fetch_sub(1, std::memory_order_relaxed);
        helperFinished();
    }
    return started;
}

void DiskUsageWalker::helperFinished() {
    const std::lock_guard lock(m_mutex);
    if (--m_outstanding == 0)
        m_allDone.notify_all();
}

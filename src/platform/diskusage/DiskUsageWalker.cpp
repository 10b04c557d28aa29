#include "platform/diskusage/DiskUsageWalker.h"

#include "platform/diskusage/DirectoryReader.h"
#include "platform/diskusage/TreeMeasurement.h"

#include <QThreadPool>

#include <cerrno>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Deeper trees are left to du, which copes with any depth.
constexpr int maxDepth = 256;
// A part of a folder's listing at least this long is worth another thread.
constexpr std::size_t shareableEntries = 128;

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

// An open folder, closed when the last piece of work that needs it is done.
class DiskUsageWalker::Folder final {
public:
    explicit Folder(int fd)
        : m_fd(fd) {}
    ~Folder() { ::close(m_fd); }
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

DiskUsageWalker::DiskUsageWalker(QThreadPool &helpers)
    : m_pool(helpers)
    , m_maxHelpers(helpers.maxThreadCount()) {}

DiskUsageWalker::~DiskUsageWalker() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_helpersOut == 0; });
}

void DiskUsageWalker::add(TreeMeasurement &tree) {
    Work work;
    work.tree = &tree;
    const std::lock_guard lock(m_mutex);
    m_shared.push_back(std::move(work));
}

void DiskUsageWalker::run() {
    qsizetype roots = 0;
    {
        const std::lock_guard lock(m_mutex);
        roots = static_cast<qsizetype>(m_shared.size());
    }
    // Several trees: start helpers on them at once. One tree: helpers are
    // recruited only if it turns out to have work worth sharing.
    for (qsizetype i = 1; i < roots && m_recruited.load() < m_maxHelpers; ++i)
        recruit();
    participate();
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_helpersOut == 0; });
}

void DiskUsageWalker::participate() {
    {
        const std::lock_guard lock(m_mutex);
        ++m_participants;
    }
    Queue mine;
    while (take(mine)) {
        while (!mine.empty()) {
            Work work = std::move(mine.back());
            mine.pop_back();
            perform(work, mine);
            if (mine.size() > 1 && othersWantWork()) {
                share(std::move(mine.front()));
                mine.pop_front();
            }
        }
    }
}

bool DiskUsageWalker::take(Queue &mine) {
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (!m_shared.empty()) {
            mine.push_back(std::move(m_shared.front()));
            m_shared.pop_front();
            return true;
        }
        if (m_done)
            return false;
        // Everyone idle and nothing shared: no work can appear any more.
        if (m_idle.load() + 1 == m_participants) {
            m_done = true;
            m_changed.notify_all();
            return false;
        }
        ++m_idle;
        m_changed.wait(lock);
        --m_idle;
    }
}

bool DiskUsageWalker::othersWantWork() const {
    return m_idle.load(std::memory_order_relaxed) > 0 ||
           m_recruited.load(std::memory_order_relaxed) < m_maxHelpers;
}

void DiskUsageWalker::share(Work work) {
    bool someoneWaits = false;
    {
        const std::lock_guard lock(m_mutex);
        m_shared.push_back(std::move(work));
        someoneWaits = m_idle.load() > 0;
    }
    if (someoneWaits)
        m_changed.notify_all();
    else
        recruit();
}

void DiskUsageWalker::recruit() {
    if (m_recruited.fetch_add(1) >= m_maxHelpers) {
        m_recruited.fetch_sub(1);
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        ++m_helpersOut;
    }
    const bool started = m_pool.tryStart([this] {
        participate();
        const std::lock_guard lock(m_mutex);
        --m_helpersOut;
        m_changed.notify_all();
    });
    if (!started) {
        // The pool is busy (another measurement runs): try again later.
        m_recruited.fetch_sub(1);
        const std::lock_guard lock(m_mutex);
        --m_helpersOut;
    }
}

void DiskUsageWalker::perform(Work &work, Queue &mine) {
    TreeMeasurement &tree = *work.tree;
    if (tree.stopped())
        return;
    switch (work.kind) {
    case Work::Kind::Root:
        measureRoot(tree, mine);
        return;
    case Work::Kind::Entries:
        walkEntries(tree, work.folder, *work.entries, work.depth, mine);
        return;
    case Work::Kind::Folder:
        break;
    }
    if (work.depth > maxDepth) {
        tree.needTool();
        return;
    }
    const int fd = ::openat(work.folder->fd(), work.name.c_str(),
                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        work.folder.reset();
        walkFolder(tree, fd, work.depth, mine);
        return;
    }
    const int error = errno;
    if (error != ENOTDIR && error != ELOOP) {
        noteError(tree, error);
        return;
    }
    // No longer a folder (replaced since it was listed): count what is there
    // now, as du would have found it.
    struct stat status {};
    if (::fstatat(work.folder->fd(), work.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        S_ISDIR(status.st_mode))
        tree.fail();
    else if (tree.claim(status))
        tree.addBlocks(status.st_blocks);
}

void DiskUsageWalker::measureRoot(TreeMeasurement &tree, Queue &mine) {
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
    walkFolder(tree, fd, 0, mine);
}

void DiskUsageWalker::walkFolder(TreeMeasurement &tree, int fd, int depth, Queue &mine) {
    const auto folder = std::make_shared<Folder>(fd);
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
        if (chunk.count() >= shareableEntries && othersWantWork()) {
            Work work;
            work.kind = Work::Kind::Entries;
            work.tree = &tree;
            work.folder = folder;
            work.entries = std::make_shared<const DirectoryChunk>(std::move(chunk));
            work.depth = depth;
            share(std::move(work));
            chunk = DirectoryChunk();
            continue;
        }
        walkEntries(tree, folder, chunk, depth, mine);
    }
    if (reader.error() != 0)
        noteError(tree, reader.error());
}

void DiskUsageWalker::walkEntries(TreeMeasurement &tree, const std::shared_ptr<Folder> &folder,
                                  const DirectoryChunk &entries, int depth, Queue &mine) {
    auto queue = [&](std::string_view name) {
        Work work;
        work.kind = Work::Kind::Folder;
        work.tree = &tree;
        work.folder = folder;
        work.name = std::string(name);
        work.depth = depth + 1;
        mine.push_back(std::move(work));
    };
    qint64 blocks = 0;
    entries.forEach([&](unsigned char type, std::string_view name) {
        if (tree.stopped())
            return;
        if (type == DT_DIR) {
            queue(name);
            return;
        }
        struct stat status {};
        if (::fstatat(folder->fd(), name.data(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            noteError(tree, errno);
            return;
        }
        if (S_ISDIR(status.st_mode))
            queue(name);
        else if (tree.claim(status))
            blocks += status.st_blocks;
    });
    tree.addBlocks(blocks);
}

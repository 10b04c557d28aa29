#include "platform/fs/TreeRemover.h"

#include "platform/fs/FileAccess.h"
#include "platform/fs/RawListing.h"
#include "platform/fs/UniqueFd.h"

#include <QFile>

#include <cerrno>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef STATX_ATTR_MOUNT_ROOT
#define STATX_ATTR_MOUNT_ROOT 0x00002000
#endif

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// How many folders of the branch being removed stay open at once. Deeper
// ones are closed on the way down and reached again through ".." on the way
// up, so the descriptors held never depend on the depth.
constexpr std::size_t kOpenLevels = 16;

const QString kChanged = QStringLiteral("changed while it was being removed");
const QString kOtherFileSystem =
    QStringLiteral("another file system is mounted there; it was left in place");

// Whether the open folder is the root of a mount (also a bind mount of the
// same file system, which shares its device number).
bool isMountRoot(int fd) {
    struct statx status {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &status) != 0)
        return false;
    return (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
           (status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}

bool sameEntry(const FileIdentity &seen, const FileIdentity &now) {
    return seen.device == now.device && seen.inode == now.inode &&
           (seen.type == 0 || seen.type == now.type);
}

// Opens the user's own folder that its mode keeps closed to its owner: its
// mode is changed through a descriptor of the folder itself (O_PATH, never
// following a link, checked to be the folder looked at), then it is opened.
UniqueFd openClosedFolder(int parent, const char *name, const struct stat &seen) {
    const UniqueFd handle(::openat(parent, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!handle.valid() || ::fstat(handle.get(), &status) != 0)
        return UniqueFd();
    if (!sameEntry(FileIdentity::of(seen), FileIdentity::of(status)) ||
        status.st_uid != ::geteuid()) {
        errno = EACCES;
        return UniqueFd();
    }
    // An O_PATH descriptor takes no fchmod; its /proc entry is the folder
    // the descriptor holds, whatever its name is now.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(handle.get());
    if (::chmod(self.constData(), (status.st_mode & 07777) | S_IRWXU) != 0)
        return UniqueFd();
    return UniqueFd(::openat(parent, name, kFolderFlags));
}

// One folder being emptied: its descriptor (closed while it is deep above
// the folder being worked on), its name in its parent, its identity and the
// names still to remove.
struct Level {
    UniqueFd fd;
    QByteArray name;
    FileIdentity identity;
    QList<QByteArray> names;
    qsizetype next = 0;
    bool failed = false;
};

class Removal final {
public:
    Removal(int top, const QByteArray &topPath, const TreeRemover::DirectoryHook &hook,
            TreeRemover::Report &report)
        : m_top(top)
        , m_topPath(topPath)
        , m_hook(hook)
        , m_report(report) {
        struct stat status {};
        if (::fstat(top, &status) == 0)
            m_device = status.st_dev;
    }

    void remove(const QByteArray &name, const std::optional<FileIdentity> &expected) {
        if (examine(m_top, name, expected) != Step::Descend)
            return;
        while (!m_levels.empty()) {
            Level &current = m_levels.back();
            if (current.next < current.names.size()) {
                const QByteArray child = current.names.at(current.next++);
                // A failed child adds no level, so the back is still this one.
                if (examine(current.fd.get(), child, std::nullopt) == Step::Failed)
                    m_levels.back().failed = true;
                continue;
            }
            if (!climb())
                return;
        }
    }

private:
    enum class Step { Gone, Failed, Descend };

    // Leaves the deepest folder: reopens its parent if needed, then removes
    // it unless something beneath it stayed. False when the walk must stop.
    bool climb() {
        Level done = std::move(m_levels.back());
        m_levels.pop_back();
        int parent = m_top;
        if (!m_levels.empty()) {
            Level &up = m_levels.back();
            if (!up.fd.valid()) {
                UniqueFd reopened(::openat(done.fd.get(), "..", kFolderFlags));
                const std::optional<FileIdentity> now =
                    reopened.valid() ? FileIdentity::ofOpen(reopened.get()) : std::nullopt;
                if (!now || !sameEntry(up.identity, *now)) {
                    // The branch was moved elsewhere while being removed:
                    // nothing more is touched.
                    const QByteArray upName = up.name;
                    m_levels.pop_back();
                    fail(pathOf(upName), kChanged);
                    m_levels.clear();
                    return false;
                }
                up.fd = std::move(reopened);
            }
            parent = up.fd.get();
        }
        done.fd.reset();
        if (done.failed) {
            // Something beneath stayed, so the folder stays too.
            markParentFailed();
            return true;
        }
        const std::optional<FileIdentity> now = FileIdentity::at(parent, done.name.constData());
        if (!now)
            return true;
        if (!sameEntry(done.identity, *now)) {
            failHere(done.name, kChanged);
            return true;
        }
        if (::unlinkat(parent, done.name.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT)
            failHere(done.name, errno == ENOTDIR ? kChanged : FileAccess::errorText(errno));
        return true;
    }

    // Removes a non-folder at once; opens a folder for descent after making
    // sure the opened one is the one looked at.
    Step examine(int parent, const QByteArray &name, const std::optional<FileIdentity> &expected) {
        struct stat seen {};
        if (::fstatat(parent, name.constData(), &seen, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? Step::Gone : failStep(name, FileAccess::errorText(errno));
        if (expected && !sameEntry(*expected, FileIdentity::of(seen)))
            return failStep(name, kChanged);
        if (!S_ISDIR(seen.st_mode)) {
            if (seen.st_dev != m_device)
                return failStep(name, kOtherFileSystem);
            if (::unlinkat(parent, name.constData(), 0) == 0 || errno == ENOENT)
                return Step::Gone;
            return failStep(name, FileAccess::errorText(errno));
        }

        if (m_hook)
            m_hook(QFile::decodeName(pathOf(name)));
        UniqueFd fd(::openat(parent, name.constData(), kFolderFlags));
        if (!fd.valid() && errno == EACCES && seen.st_uid == ::geteuid())
            fd = openClosedFolder(parent, name.constData(), seen);
        if (!fd.valid()) {
            if (errno == ENOENT)
                return Step::Gone;
            // ELOOP or ENOTDIR: the folder became a link or a file.
            return failStep(
                name, errno == ELOOP || errno == ENOTDIR ? kChanged : FileAccess::errorText(errno));
        }
        struct stat opened {};
        if (::fstat(fd.get(), &opened) != 0)
            return failStep(name, FileAccess::errorText(errno));
        if (!sameEntry(FileIdentity::of(seen), FileIdentity::of(opened)))
            return failStep(name, kChanged);
        if (opened.st_dev != m_device || isMountRoot(fd.get()))
            return failStep(name, kOtherFileSystem);
        // The read-only rule, on the descriptor of the folder itself.
        if (opened.st_uid == ::geteuid() && (opened.st_mode & S_IRWXU) != S_IRWXU)
            ::fchmod(fd.get(), (opened.st_mode & 07777) | S_IRWXU);

        RawListing::Names listed = RawListing::of(fd.get());
        if (listed.error != 0)
            return failStep(name, FileAccess::errorText(listed.error));

        if (m_levels.size() >= kOpenLevels)
            m_levels[m_levels.size() - kOpenLevels].fd.reset();
        Level level;
        level.fd = std::move(fd);
        level.name = name;
        level.identity = FileIdentity::of(opened);
        level.names = std::move(listed.names);
        m_levels.push_back(std::move(level));
        return Step::Descend;
    }

    // The path of `name` inside the deepest open level (for messages only,
    // built on demand so that memory stays proportional to the depth).
    QByteArray pathOf(const QByteArray &name) const {
        QByteArray path = m_topPath;
        for (const Level &level : m_levels) {
            if (!path.endsWith('/'))
                path += '/';
            path += level.name;
        }
        if (!path.endsWith('/'))
            path += '/';
        return path + name;
    }

    void fail(const QByteArray &path, const QString &reason) {
        const QString description = QFile::decodeName(path) + QStringLiteral(": ") + reason;
        if (m_report.failed++ == 0) {
            m_report.firstFailure = description;
            m_report.firstReason = reason;
        }
        m_report.lastFailure = description;
    }

    Step failStep(const QByteArray &name, const QString &reason) {
        fail(pathOf(name), reason);
        return Step::Failed;
    }

    void failHere(const QByteArray &name, const QString &reason) {
        fail(pathOf(name), reason);
        markParentFailed();
    }

    void markParentFailed() {
        if (!m_levels.empty())
            m_levels.back().failed = true;
    }

    int m_top;
    QByteArray m_topPath;
    dev_t m_device = 0;
    const TreeRemover::DirectoryHook &m_hook;
    TreeRemover::Report &m_report;
    std::vector<Level> m_levels;
};

} // namespace

void TreeRemover::Report::add(const Report &other) {
    if (other.failed == 0)
        return;
    if (failed == 0) {
        firstFailure = other.firstFailure;
        firstReason = other.firstReason;
    }
    failed += other.failed;
    lastFailure = other.lastFailure;
}

TreeRemover::TreeRemover(DirectoryHook beforeOpeningDirectory)
    : m_beforeOpeningDirectory(std::move(beforeOpeningDirectory)) {}

TreeRemover::Report TreeRemover::removeEntry(int folder, const QByteArray &path,
                                             const QByteArray &name,
                                             const std::optional<FileIdentity> &expected) const {
    Report report;
    Removal(folder, path, m_beforeOpeningDirectory, report).remove(name, expected);
    return report;
}

TreeRemover::Report TreeRemover::removeChildren(int folder, const QByteArray &path,
                                                const QList<QByteArray> &keep) const {
    Report report;
    struct stat status {};
    // The read-only rule for the folder being emptied too.
    if (::fstat(folder, &status) == 0 && status.st_uid == ::geteuid() &&
        (status.st_mode & S_IRWXU) != S_IRWXU)
        ::fchmod(folder, (status.st_mode & 07777) | S_IRWXU);
    const RawListing::Names listed = RawListing::of(folder);
    if (listed.error != 0) {
        report.failed = 1;
        report.firstReason = FileAccess::errorText(listed.error);
        report.firstFailure = report.lastFailure =
            QFile::decodeName(path) + QStringLiteral(": ") + report.firstReason;
        return report;
    }
    for (const QByteArray &name : listed.names) {
        if (!keep.contains(name))
            report.add(removeEntry(folder, path, name));
    }
    return report;
}

TreeRemover::Report TreeRemover::removeNamedChildren(int folder, const QByteArray &path,
                                                     const QList<Expected> &children) const {
    Report report;
    for (const Expected &child : children)
        report.add(removeEntry(folder, path, child.name, child.identity));
    return report;
}

TreeRemover::Report TreeRemover::removeChildren(const QString &folder,
                                                const QList<QByteArray> &keep) const {
    const QByteArray path = QFile::encodeName(folder);
    QString refusal;
    const std::optional<FileAccess::OpenFolder> opened = FileAccess::openOwnFolder(path, refusal);
    if (opened)
        return removeChildren(opened->fd.get(), path, keep);
    Report report;
    if (!refusal.isEmpty()) {
        report.failed = 1;
        report.firstReason = refusal;
        report.firstFailure = report.lastFailure = folder + QStringLiteral(": ") + refusal;
    }
    return report;
}

#include "core/clean/TreeRemover.h"

#include "platform/FileSystem.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cerrno>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString describe(const QString &path, int error) {
    return path + QStringLiteral(": ") + qt_error_string(error);
}

// Whether `name` names an entry directly inside a folder.
bool isSingleName(const QByteArray &name) {
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/');
}

QString describeChanged(const QString &path) {
    return path + QStringLiteral(": changed while it was being removed");
}

// Closes a descriptor when it goes out of scope.
class Descriptor final {
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(Descriptor &&other) noexcept
        : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor &operator=(Descriptor &&other) noexcept {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

private:
    int m_fd;
};

// The names inside the open directory `fd`, "." and ".." left out. All names
// are read before anything is removed: removing entries while reading a
// directory may make some file systems skip entries. Returns errno on
// failure, else 0.
int readNames(int fd, QList<QByteArray> &names) {
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return errno;
    DIR *dir = ::fdopendir(copy);
    if (!dir) {
        const int error = errno;
        ::close(copy);
        return error;
    }
    int error = 0;
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(dir);
        if (!entry) {
            error = errno;
            break;
        }
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);
    return error;
}

// One directory being emptied: its descriptor, its name in its parent, the
// names still to remove and whether anything beneath it failed.
struct Level {
    Descriptor fd;
    QByteArray name;
    QString path;
    QList<QByteArray> names;
    qsizetype next = 0;
    bool failed = false;
};

class Removal final {
public:
    explicit Removal(const TreeRemover::DirectoryHook &hook)
        : m_hook(hook) {}

    enum class Result { Removed, Missing, Changed, Failed };

    // Removes the entry `name` of the open directory `parentFd` with
    // everything beneath it. False when something stayed; the description is
    // then in lastError().
    bool removeEntry(int parentFd, const QByteArray &name, const QString &path) {
        const Result result = removeEntry(parentFd, name, path, nullptr);
        return result != Result::Failed;
    }

    // The same, when `expected` is given only while the name holds the file
    // with that device and inode: else Changed, and nothing is touched.
    Result removeEntry(int parentFd, const QByteArray &name, const QString &path,
                       const TrashEntry *expected) {
        std::vector<Level> levels;
        bool failed = false;
        const auto fail = [&](const QString &description) {
            m_lastError = description;
            if (levels.empty())
                failed = true;
            else
                levels.back().failed = true;
        };

        Level first;
        switch (examine(parentFd, name, path, first, expected)) {
        case Step::Gone:
            return Result::Removed;
        case Step::Missing:
            return Result::Missing;
        case Step::Changed:
            return Result::Changed;
        case Step::Failed:
            return Result::Failed;
        case Step::Descend:
            levels.push_back(std::move(first));
            break;
        }

        while (!levels.empty()) {
            Level &top = levels.back();
            if (top.next < top.names.size()) {
                const QByteArray childName = top.names.at(top.next++);
                const QString childPath = joinPath(top.path, QFile::decodeName(childName));
                Level child;
                switch (examine(top.fd.get(), childName, childPath, child)) {
                case Step::Gone:
                case Step::Missing:
                    break;
                case Step::Changed:
                case Step::Failed:
                    top.failed = true;
                    break;
                case Step::Descend:
                    levels.push_back(std::move(child)); // invalidates `top`
                    break;
                }
                continue;
            }

            Level done = std::move(levels.back());
            levels.pop_back();
            done.fd = Descriptor();
            const int parent = levels.empty() ? parentFd : levels.back().fd.get();
            if (done.failed) {
                // Something beneath stayed, so the folder cannot go either.
                if (levels.empty())
                    failed = true;
                else
                    levels.back().failed = true;
                continue;
            }
            if (::unlinkat(parent, done.name.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
                // A directory replaced by a link meanwhile is not removed
                // through it: unlinkat refuses a link with AT_REMOVEDIR.
                fail(errno == ENOTDIR ? describeChanged(done.path) : describe(done.path, errno));
            }
        }
        return failed ? Result::Failed : Result::Removed;
    }

    const QString &lastError() const { return m_lastError; }

private:
    // Gone: removed; Missing: not there; Changed: not the expected file.
    enum class Step { Gone, Missing, Changed, Failed, Descend };

    // Removes a non-directory at once; opens a directory for descent after
    // making sure the opened one is the one examined (and, when given, the
    // expected one).
    Step examine(int parentFd, const QByteArray &name, const QString &path, Level &level,
                 const TrashEntry *expected = nullptr) {
        struct stat before {};
        if (::fstatat(parentFd, name.constData(), &before, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? Step::Missing : failWith(describe(path, errno));
        if (expected && (quint64(before.st_dev) != expected->device ||
                         quint64(before.st_ino) != expected->inode))
            return Step::Changed;
        if (!S_ISDIR(before.st_mode)) {
            if (::unlinkat(parentFd, name.constData(), 0) == 0 || errno == ENOENT)
                return Step::Gone;
            return failWith(describe(path, errno));
        }

        if (m_hook)
            m_hook(path);
        Descriptor fd(
            ::openat(parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!fd.valid()) {
            if (errno == ENOENT)
                return Step::Missing;
            // ELOOP or ENOTDIR: the directory became a link or a file.
            return failWith(errno == ELOOP || errno == ENOTDIR ? describeChanged(path)
                                                               : describe(path, errno));
        }
        struct stat opened {};
        if (::fstat(fd.get(), &opened) != 0)
            return failWith(describe(path, errno));
        if (opened.st_dev != before.st_dev || opened.st_ino != before.st_ino)
            return failWith(describeChanged(path));

        level.name = name;
        level.path = path;
        if (const int error = readNames(fd.get(), level.names); error != 0)
            return failWith(describe(path, error));
        level.fd = std::move(fd);
        return Step::Descend;
    }

    Step failWith(const QString &description) {
        m_lastError = description;
        return Step::Failed;
    }

    const TreeRemover::DirectoryHook &m_hook;
    QString m_lastError;
};

} // namespace

TreeRemover::TreeRemover(DirectoryHook beforeOpeningDirectory)
    : m_beforeOpeningDirectory(std::move(beforeOpeningDirectory)) {}

Outcome TreeRemover::removeChildren(const QString &folder) const {
    // The folder itself may be reached through a link: it is the folder the
    // caller vetted. Nothing below it is.
    const Descriptor fd(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ENOENT)
            return Outcome::success();
        return Outcome::failure(describe(folder, errno));
    }
    QList<QByteArray> names;
    if (const int error = readNames(fd.get(), names); error != 0)
        return Outcome::failure(describe(folder, error));

    Removal removal(m_beforeOpeningDirectory);
    bool allGone = true;
    for (const QByteArray &name : std::as_const(names)) {
        if (name == ".DS_Store")
            continue;
        if (!removal.removeEntry(fd.get(), name, joinPath(folder, QFile::decodeName(name))))
            allGone = false;
    }
    if (allGone)
        return Outcome::success();
    return Outcome::failure(removal.lastError());
}

TrashEmptying TreeRemover::removeEntries(const QString &folder,
                                         const QList<TrashEntry> &entries) const {
    TrashEmptying emptying;
    emptying.seen = entries.size();
    const Descriptor fd(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ENOENT) {
            emptying.gone = entries.size();
            return emptying;
        }
        emptying.outcome = Outcome::failure(describe(folder, errno));
        return emptying;
    }

    Removal removal(m_beforeOpeningDirectory);
    bool allRemoved = true;
    for (const TrashEntry &entry : entries) {
        if (!isSingleName(entry.name)) {
            // Not a name in this folder: nothing a scan could have seen.
            ++emptying.changed;
            continue;
        }
        const QString path = joinPath(folder, QFile::decodeName(entry.name));
        switch (removal.removeEntry(fd.get(), entry.name, path, &entry)) {
        case Removal::Result::Removed:
            ++emptying.removed;
            emptying.removedBytes += entry.sizeBytes;
            break;
        case Removal::Result::Missing:
            ++emptying.gone;
            break;
        case Removal::Result::Changed:
            ++emptying.changed;
            break;
        case Removal::Result::Failed:
            allRemoved = false;
            break;
        }
    }
    if (!allRemoved)
        emptying.outcome = Outcome::failure(removal.lastError());
    return emptying;
}

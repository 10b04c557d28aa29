#include "platform/FreedesktopTrash.h"

#include <QDateTime>
#include <QFile>
#include <QList>
#include <QLocale>
#include <QString>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <utility>

namespace {

// The longest name most Linux file systems accept.
constexpr qsizetype kNameMax = 255;
// How many names ("name", "name.2", …) a move tries before it gives up.
constexpr int kMostNameAttempts = 100000;
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
const QByteArray kInfoSuffix = QByteArrayLiteral(".trashinfo");

// Owns one open file descriptor.
class UniqueFd final {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd)
        : m_fd(fd) {}
    UniqueFd(UniqueFd &&other) noexcept
        : m_fd(std::exchange(other.m_fd, -1)) {}
    UniqueFd &operator=(UniqueFd &&other) noexcept {
        if (this != &other) {
            reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    UniqueFd(const UniqueFd &) = delete;
    UniqueFd &operator=(const UniqueFd &) = delete;
    ~UniqueFd() { reset(); }

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now and reports whether the close succeeded (errno set if not).
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    void reset() {
        if (m_fd >= 0) {
            const int saved = errno;
            ::close(m_fd);
            errno = saved;
        }
        m_fd = -1;
    }

    int m_fd = -1;
};

QString errorText(int error) {
    char buffer[256];
    // The GNU strerror_r, which returns the text (thread-safe, unlike strerror).
    return QString::fromLocal8Bit(::strerror_r(error, buffer, sizeof buffer));
}

QString shown(const QByteArray &path) {
    return QStringLiteral("“") + QFile::decodeName(path) + QStringLiteral("”");
}

QByteArray joined(const QByteArray &folder, const QByteArray &name) {
    QByteArray result = folder;
    if (!result.endsWith('/'))
        result += '/';
    return result + name;
}

bool isInside(const QByteArray &path, const QByteArray &folder) {
    return path.startsWith(folder.endsWith('/') ? folder : folder + '/');
}

// Why a step failed: the error number (0 when none applies) and the reason
// as shown to the user.
struct Failure {
    int error;
    QString reason;
};

Failure systemFailure(int error) {
    return {error, errorText(error)};
}

// `path` with its longest existing prefix resolved, the rest appended.
QByteArray resolvedPath(const QByteArray &path) {
    QByteArray existing = path;
    QByteArray rest;
    while (true) {
        if (char *real = ::realpath(existing.constData(), nullptr)) {
            QByteArray result(real);
            std::free(real);
            return rest.isEmpty() ? result : joined(result, rest);
        }
        const qsizetype slash = existing.lastIndexOf('/');
        if (slash <= 0)
            return path;
        const QByteArray last = existing.mid(slash + 1);
        rest = rest.isEmpty() ? last : last + '/' + rest;
        existing.truncate(slash);
    }
}

// The file system that holds `path`, or would hold it once created: that of
// its nearest existing folder. (A part that is not a folder makes the
// creation fail later, with a message naming the trash folder.)
std::optional<dev_t> deviceOf(QByteArray path) {
    struct stat st {};
    while (::stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        const qsizetype slash = path.lastIndexOf('/');
        if (slash < 0 || path == "/")
            return std::nullopt;
        path.truncate(slash > 0 ? slash : 1);
    }
    return st.st_dev;
}

// Creates `path` and its missing parents, each with mode 0700 (the rule for
// folders that a user's programs create under the base directories). Returns
// 0 or the error number.
int makeFolders(const QByteArray &path) {
    struct stat st {};
    if (::stat(path.constData(), &st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT)
        return errno;
    const qsizetype slash = path.lastIndexOf('/');
    if (slash > 0) {
        if (const int error = makeFolders(path.left(slash)))
            return error;
    }
    if (::mkdir(path.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

// Opens the folder `name` inside `parent`, creating it (mode 0700) when
// missing; never through a symbolic link. -1 with errno on failure.
int openSubfolder(int parent, const char *name) {
    if (::mkdirat(parent, name, S_IRWXU) != 0 && errno != EEXIST)
        return -1;
    return ::openat(parent, name, kFolderFlags | O_NOFOLLOW);
}

bool ownedBy(int fd, uid_t uid) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid;
}

bool isSticky(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) != 0;
}

bool writeAll(int fd, const QByteArray &data) {
    qsizetype written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + written, size_t(data.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

QByteArray readAll(int fd) {
    QByteArray data;
    char buffer[8192];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return data;
        data.append(buffer, n);
    }
}

// Moves without ever replacing an entry that appeared at the target.
int renameNoReplace(int fromFolder, const QByteArray &from, int toFolder, const QByteArray &to) {
    if (::renameat2(fromFolder, from.constData(), toFolder, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // A file system without the flag: the target name was found free just
    // before, and the claimed record keeps other trashing programs off it.
    if (errno == EINVAL || errno == ENOSYS)
        return ::renameat(fromFolder, from.constData(), toFolder, to.constData());
    return -1;
}

// The name in the trash for the `attempt`-th try: the item's own name, then
// "name.2", "name.3" and so on, shortened so that the record's name
// ("<name>.trashinfo") still fits the file system's limit.
QByteArray trashName(const QByteArray &name, int attempt) {
    const QByteArray suffix = attempt == 1 ? QByteArray() : '.' + QByteArray::number(attempt);
    const qsizetype longest = kNameMax - kInfoSuffix.size() - suffix.size();
    QByteArray base = name;
    if (base.size() > longest) {
        qsizetype cut = longest;
        // Cut between characters, not inside a UTF-8 sequence.
        while (cut > 0 && (static_cast<unsigned char>(base.at(cut)) & 0xC0) == 0x80)
            --cut;
        base.truncate(cut);
    }
    return base + suffix;
}

// The entry names in an open folder, "." and ".." left out.
QList<QByteArray> entryNames(int folder) {
    QList<QByteArray> names;
    const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return names;
    DIR *dir = ::fdopendir(copy);
    if (!dir) {
        ::close(copy);
        return names;
    }
    ::rewinddir(dir);
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);
    return names;
}

// Removes `name` in `folder` and everything beneath it without following
// any symbolic link; when `expected` is given, only while the name holds
// that file (EBUSY otherwise). Returns 0 or the first error number.
int removeTree(int folder, const QByteArray &name, const struct stat *expected = nullptr) {
    struct stat st {};
    if (::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? 0 : errno;
    if (expected && (st.st_dev != expected->st_dev || st.st_ino != expected->st_ino))
        return EBUSY;
    if (!S_ISDIR(st.st_mode))
        return ::unlinkat(folder, name.constData(), 0) == 0 || errno == ENOENT ? 0 : errno;

    // Trashed read-only folders (package caches keep them so) must be opened
    // up before their entries can go; only the user's own folders.
    if ((st.st_mode & S_IRWXU) != S_IRWXU && st.st_uid == ::geteuid())
        ::fchmodat(folder, name.constData(), S_IRWXU, 0);
    UniqueFd inner(::openat(folder, name.constData(), kFolderFlags | O_NOFOLLOW));
    if (!inner.valid())
        return errno;
    struct stat opened {};
    if (::fstat(inner.get(), &opened) != 0)
        return errno;
    // Replaced between the look and the open: leave it alone.
    if (opened.st_dev != st.st_dev || opened.st_ino != st.st_ino)
        return EBUSY;

    int firstError = 0;
    for (const QByteArray &child : entryNames(inner.get())) {
        const int error = removeTree(inner.get(), child);
        if (error != 0 && firstError == 0)
            firstError = error;
    }
    if (firstError != 0)
        return firstError;
    return ::unlinkat(folder, name.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT ? 0 : errno;
}

// The mount points listed in a table in the format of /proc/self/mounts
// (the second field, with its octal escapes of blanks and backslashes
// decoded), each once, in table order.
QList<QByteArray> mountPoints(const QByteArray &table) {
    QList<QByteArray> points;
    QFile file(QFile::decodeName(table));
    if (!file.open(QIODevice::ReadOnly))
        return points;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 2 || !fields.at(1).startsWith('/'))
            continue;
        const QByteArray &field = fields.at(1);
        QByteArray point;
        for (qsizetype i = 0; i < field.size(); ++i) {
            const QByteArray code = field.mid(i + 1, 3);
            const bool octal =
                code.size() == 3 &&
                std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '7'; });
            if (field.at(i) == '\\' && octal) {
                point += char(code.toInt(nullptr, 8));
                i += 3;
                continue;
            }
            point += field.at(i);
        }
        if (!points.contains(point))
            points.append(point);
    }
    return points;
}

// The top folder of the file system `device` that holds `folder`: the
// longest mount point of the table that contains it and is on that device.
std::optional<QByteArray> topFolderOf(const QByteArray &folder, dev_t device,
                                      const QByteArray &table) {
    std::optional<QByteArray> best;
    for (const QByteArray &point : mountPoints(table)) {
        if (folder != point && point != "/" && !isInside(folder, point))
            continue;
        if (best && best->size() >= point.size())
            continue;
        struct stat st {};
        if (::stat(point.constData(), &st) == 0 && st.st_dev == device)
            best = point;
    }
    return best;
}

// An open trash folder and its path.
struct TrashFolder {
    UniqueFd fd;
    QByteArray path;
};

// The item to trash, held by its parent folder.
struct Item {
    UniqueFd parent;
    QByteArray name;
    // Absolute, with the parent folder's symbolic links resolved.
    QByteArray path;
    // The file system of the parent folder, where the move happens.
    dev_t device = 0;
};

// Writes the record and moves the item into `trash`. `recordedPath` is what
// the record's Path= names: absolute, or relative to the file system's top.
std::optional<Failure> trashInto(const TrashFolder &trash, const Item &item,
                                 const QByteArray &recordedPath) {
    if (isInside(item.path, trash.path))
        return Failure{0, QStringLiteral("it is in the Trash already")};

    UniqueFd files(openSubfolder(trash.fd.get(), "files"));
    if (!files.valid())
        return Failure{errno, QStringLiteral("could not open the Trash folder ") +
                                  shown(joined(trash.path, "files")) + QStringLiteral(" (") +
                                  errorText(errno) + QLatin1Char(')')};
    UniqueFd info(openSubfolder(trash.fd.get(), "info"));
    if (!info.valid())
        return Failure{errno, QStringLiteral("could not open the Trash folder ") +
                                  shown(joined(trash.path, "info")) + QStringLiteral(" (") +
                                  errorText(errno) + QLatin1Char(')')};

    const QByteArray date =
        QLocale::c()
            .toString(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"))
            .toLatin1();
    const QByteArray record = QByteArrayLiteral("[Trash Info]\nPath=") +
                              recordedPath.toPercentEncoding("/") +
                              QByteArrayLiteral("\nDeletionDate=") + date + '\n';

    for (int attempt = 1; attempt <= kMostNameAttempts; ++attempt) {
        const QByteArray name = trashName(item.name, attempt);
        // An entry left in files/ without its record keeps its name.
        struct stat st {};
        if (::fstatat(files.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            continue;
        if (errno != ENOENT)
            return systemFailure(errno);

        // Creating the record exclusively claims the name, also against
        // other programs trashing an item of the same name at this moment.
        const QByteArray infoName = name + kInfoSuffix;
        UniqueFd recordFile(::openat(info.get(), infoName.constData(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                     S_IRUSR | S_IWUSR));
        if (!recordFile.valid()) {
            if (errno == EEXIST)
                continue;
            return systemFailure(errno);
        }
        if (!writeAll(recordFile.get(), record) || !recordFile.close()) {
            const int error = errno;
            ::unlinkat(info.get(), infoName.constData(), 0);
            return systemFailure(error);
        }

        if (renameNoReplace(item.parent.get(), item.name, files.get(), name) == 0)
            return std::nullopt;
        const int error = errno;
        ::unlinkat(info.get(), infoName.constData(), 0);
        if (error != EEXIST)
            return systemFailure(error);
    }
    return Failure{0, QStringLiteral("too many items of that name are in the Trash")};
}

// Why the trash folder `name` in `parent` cannot be used (after opening it
// failed with `openError` or it proved not to be the user's own folder).
QString whyUnusable(int parent, const QByteArray &name, uid_t uid, int openError) {
    struct stat st {};
    if (::fstatat(parent, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return QStringLiteral(" cannot be opened (") + errorText(openError) + QLatin1Char(')');
    if (S_ISLNK(st.st_mode))
        return QStringLiteral(" is a symbolic link");
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral(" is not a folder");
    if (st.st_uid != uid)
        return QStringLiteral(" belongs to another user");
    return QStringLiteral(" cannot be opened (") + errorText(openError) + QLatin1Char(')');
}

// The user's trash folder at the top of a file system: "$top/.Trash/$uid"
// when an administrator made "$top/.Trash" for all users (a real folder with
// the sticky bit), else "$top/.Trash-$uid", created when missing.
std::optional<TrashFolder> openTopTrash(const QByteArray &top, uid_t uid, QString &refusal) {
    UniqueFd topFd(::open(top.constData(), kFolderFlags));
    if (!topFd.valid()) {
        refusal = errorText(errno);
        return std::nullopt;
    }
    const QByteArray uidText = QByteArray::number(uid);

    UniqueFd shared(::openat(topFd.get(), ".Trash", kFolderFlags | O_NOFOLLOW));
    if (shared.valid() && isSticky(shared.get())) {
        ::mkdirat(shared.get(), uidText.constData(), S_IRWXU);
        UniqueFd own(::openat(shared.get(), uidText.constData(), kFolderFlags | O_NOFOLLOW));
        if (own.valid() && ownedBy(own.get(), uid))
            return TrashFolder{std::move(own), joined(joined(top, ".Trash"), uidText)};
    }

    const QByteArray name = ".Trash-" + uidText;
    const QByteArray path = joined(top, name);
    if (::mkdirat(topFd.get(), name.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        refusal = QStringLiteral("could not create ") + shown(path) + QStringLiteral(" (") +
                  errorText(errno) + QLatin1Char(')');
        return std::nullopt;
    }
    UniqueFd own(::openat(topFd.get(), name.constData(), kFolderFlags | O_NOFOLLOW));
    const int openError = errno;
    if (!own.valid() || !ownedBy(own.get(), uid)) {
        refusal = shown(path) + whyUnusable(topFd.get(), name, uid, openError);
        return std::nullopt;
    }
    return TrashFolder{std::move(own), path};
}

// Tallies what could not be removed while emptying.
struct Tally {
    int failed = 0;
    QString firstReason;

    void fail(const QByteArray &path, const QString &reason) {
        if (failed++ == 0)
            firstReason = shown(path) + QStringLiteral(": ") + reason;
    }
};

// Drops the size-cache lines of items that are no longer in files/ (each
// line: size, time, percent-encoded name); removes the cache when none is
// left.
void pruneDirectorySizes(int trash, int files, const QByteArray &trashPath, Tally &tally) {
    UniqueFd cache(::openat(trash, "directorysizes", O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!cache.valid())
        return;
    QByteArray kept;
    for (const QByteArray &line : readAll(cache.get()).split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() != 3 || files < 0)
            continue;
        const QByteArray name = QByteArray::fromPercentEncoding(fields.at(2));
        struct stat st {};
        if (::fstatat(files, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            kept += line + '\n';
    }
    cache = UniqueFd();
    if (kept.isEmpty()) {
        if (::unlinkat(trash, "directorysizes", 0) != 0 && errno != ENOENT)
            tally.fail(joined(trashPath, "directorysizes"), errorText(errno));
        return;
    }
    const QByteArray temporary = ".directorysizes." + QByteArray::number(::getpid());
    UniqueFd replacement(::openat(trash, temporary.constData(),
                                  O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                                  S_IRUSR | S_IWUSR));
    if (!replacement.valid() || !writeAll(replacement.get(), kept) || !replacement.close() ||
        ::renameat(trash, temporary.constData(), trash, "directorysizes") != 0) {
        const int error = errno;
        ::unlinkat(trash, temporary.constData(), 0);
        tally.fail(joined(trashPath, "directorysizes"), errorText(error));
    }
}

// Empties one trash folder: each recorded item with its record, then what
// is left in files/ without a record, then the size cache.
void emptyTrashFolder(int trash, const QByteArray &trashPath, Tally &tally) {
    UniqueFd files(::openat(trash, "files", kFolderFlags | O_NOFOLLOW));
    if (!files.valid() && errno != ENOENT)
        tally.fail(joined(trashPath, "files"), errorText(errno));
    UniqueFd info(::openat(trash, "info", kFolderFlags | O_NOFOLLOW));
    if (!info.valid() && errno != ENOENT)
        tally.fail(joined(trashPath, "info"), errorText(errno));

    if (info.valid()) {
        for (const QByteArray &infoName : entryNames(info.get())) {
            if (!infoName.endsWith(kInfoSuffix))
                continue;
            const QByteArray name = infoName.chopped(kInfoSuffix.size());
            if (files.valid()) {
                // A record stays as long as its item, so that the item is
                // still listed (and restorable) after a partial failure.
                if (const int error = removeTree(files.get(), name)) {
                    tally.fail(joined(joined(trashPath, "files"), name), errorText(error));
                    continue;
                }
            }
            if (::unlinkat(info.get(), infoName.constData(), 0) != 0 && errno != ENOENT)
                tally.fail(joined(joined(trashPath, "info"), infoName), errorText(errno));
        }
    }
    if (files.valid()) {
        for (const QByteArray &name : entryNames(files.get())) {
            // Items whose record is still there failed above already.
            const QByteArray infoName = name + kInfoSuffix;
            struct stat st {};
            if (info.valid() &&
                ::fstatat(info.get(), infoName.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
                continue;
            if (const int error = removeTree(files.get(), name))
                tally.fail(joined(joined(trashPath, "files"), name), errorText(error));
        }
    }
    pruneDirectorySizes(trash, files.get(), trashPath, tally);
}

} // namespace

FreedesktopTrash::FreedesktopTrash(QByteArray homeTrash, QByteArray mountTable)
    : m_homeTrash(std::move(homeTrash))
    , m_mountTable(std::move(mountTable))
    , m_uid(::getuid()) {}

Outcome FreedesktopTrash::moveToTrash(const QByteArray &path) const {
    QByteArray absolute = path;
    if (!absolute.startsWith('/')) {
        char *cwd = ::getcwd(nullptr, 0);
        absolute = joined(QByteArray(cwd ? cwd : "/"), absolute);
        std::free(cwd);
    }
    while (absolute.size() > 1 && absolute.endsWith('/'))
        absolute.chop(1);
    const qsizetype slash = absolute.lastIndexOf('/');

    Item item;
    item.name = absolute.mid(slash + 1);
    const auto failure = [&](const QString &reason) {
        return Outcome::failure(QStringLiteral("Could not move ") +
                                shown(item.name.isEmpty() ? path : item.name) +
                                QStringLiteral(" to the Trash: ") + reason);
    };
    if (item.name.isEmpty() || item.name == "." || item.name == "..")
        return failure(QStringLiteral("it is not a file or folder that can be trashed"));

    const QByteArray parentPath = slash == 0 ? QByteArray("/") : absolute.left(slash);
    item.parent = UniqueFd(::open(parentPath.constData(), kFolderFlags));
    struct stat st {};
    if (!item.parent.valid() || ::fstat(item.parent.get(), &st) != 0)
        return failure(errorText(errno));
    item.device = st.st_dev;
    if (::fstatat(item.parent.get(), item.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return failure(errorText(errno));
    item.path = joined(resolvedPath(parentPath), item.name);

    // The home trash takes items of its own file system.
    const QByteArray homeTrash = resolvedPath(m_homeTrash);
    if (deviceOf(homeTrash) == item.device) {
        // Checked before creating anything, which would otherwise happen
        // inside the item.
        if (item.path == homeTrash || isInside(homeTrash, item.path))
            return failure(QStringLiteral("it holds the Trash"));
        if (const int error = makeFolders(homeTrash))
            return failure(QStringLiteral("could not create the Trash folder ") + shown(homeTrash) +
                           QStringLiteral(" (") + errorText(error) + QLatin1Char(')'));
        TrashFolder trash{UniqueFd(::open(homeTrash.constData(), kFolderFlags)), homeTrash};
        if (!trash.fd.valid())
            return failure(errorText(errno));
        const std::optional<Failure> failed = trashInto(trash, item, item.path);
        if (!failed)
            return Outcome::success();
        // The same device through another mount: try the trash at the top
        // of the item's mount instead.
        if (failed->error != EXDEV)
            return failure(failed->reason);
    }

    // Other file systems: the trash at the top of the item's own, with the
    // recorded path relative to that top folder.
    const std::optional<QByteArray> top =
        topFolderOf(resolvedPath(parentPath), item.device, m_mountTable);
    if (!top)
        return failure(
            QStringLiteral("the top folder of the file system that holds it could not be found"));
    QString refusal;
    const std::optional<TrashFolder> trash = openTopTrash(*top, m_uid, refusal);
    if (!trash)
        return failure(
            QStringLiteral("there is no usable Trash on the file system that holds it (") +
            refusal + QLatin1Char(')'));
    const QByteArray relative = item.path.mid(*top == "/" ? 1 : top->size() + 1);
    if (const std::optional<Failure> failed = trashInto(*trash, item, relative))
        return failure(failed->reason);
    return Outcome::success();
}

Outcome FreedesktopTrash::empty() const {
    Tally tally;
    std::set<std::pair<dev_t, ino_t>> done;
    const auto emptyOnce = [&](int fd, const QByteArray &path) {
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !done.insert({st.st_dev, st.st_ino}).second)
            return;
        emptyTrashFolder(fd, path, tally);
    };

    // The home trash may be a link to wherever the user keeps it.
    if (UniqueFd home(::open(m_homeTrash.constData(), kFolderFlags)); home.valid())
        emptyOnce(home.get(), m_homeTrash);
    else if (errno != ENOENT)
        tally.fail(m_homeTrash, errorText(errno));

    const QByteArray uidText = QByteArray::number(m_uid);
    const QByteArray ownName = ".Trash-" + uidText;
    for (const QByteArray &point : mountPoints(m_mountTable)) {
        // A mount point that cannot be opened holds no trash of ours.
        UniqueFd top(::open(point.constData(), kFolderFlags));
        if (!top.valid())
            continue;
        UniqueFd shared(::openat(top.get(), ".Trash", kFolderFlags | O_NOFOLLOW));
        if (shared.valid() && isSticky(shared.get())) {
            UniqueFd own(::openat(shared.get(), uidText.constData(), kFolderFlags | O_NOFOLLOW));
            if (own.valid() && ownedBy(own.get(), m_uid))
                emptyOnce(own.get(), joined(joined(point, ".Trash"), uidText));
        }
        UniqueFd own(::openat(top.get(), ownName.constData(), kFolderFlags | O_NOFOLLOW));
        const int openError = errno;
        if (own.valid() && ownedBy(own.get(), m_uid))
            emptyOnce(own.get(), joined(point, ownName));
        else if (own.valid() || openError != ENOENT)
            tally.fail(joined(point, ownName),
                       QStringLiteral("the folder") +
                           whyUnusable(top.get(), ownName, m_uid, openError));
    }

    if (tally.failed == 0)
        return Outcome::success();
    return Outcome::failure(
        QStringLiteral("Could not empty the Trash: ") + QString::number(tally.failed) +
        QStringLiteral(" item(s) could not be removed (") + tally.firstReason + QLatin1Char(')'));
}

TrashEmptying FreedesktopTrash::removeEntries(const QByteArray &trashFolder,
                                              const QList<TrashEntry> &entries) {
    TrashEmptying emptying;
    emptying.seen = entries.size();
    Tally tally;
    const auto finish = [&] {
        if (tally.failed > 0)
            emptying.outcome = Outcome::failure(tally.firstReason);
        return emptying;
    };

    // The trash folder itself may be a link, as for empty(); nothing in it
    // is followed.
    UniqueFd trash(::open(trashFolder.constData(), kFolderFlags));
    UniqueFd files;
    if (trash.valid())
        files = UniqueFd(::openat(trash.get(), "files", kFolderFlags | O_NOFOLLOW));
    if (!files.valid()) {
        if (errno == ENOENT)
            emptying.gone = entries.size();
        else
            tally.fail(trash.valid() ? joined(trashFolder, "files") : trashFolder,
                       errorText(errno));
        return finish();
    }
    UniqueFd info(::openat(trash.get(), "info", kFolderFlags | O_NOFOLLOW));
    if (!info.valid() && errno != ENOENT)
        tally.fail(joined(trashFolder, "info"), errorText(errno));

    const QByteArray filesPath = joined(trashFolder, "files");
    for (const TrashEntry &entry : entries) {
        const QByteArray &name = entry.name;
        if (name.isEmpty() || name == "." || name == ".." || name.contains('/')) {
            ++emptying.changed;
            continue;
        }
        struct stat st {};
        if (::fstatat(files.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                ++emptying.gone;
            else
                tally.fail(joined(filesPath, name), errorText(errno));
            continue;
        }
        if (quint64(st.st_dev) != entry.device || quint64(st.st_ino) != entry.inode) {
            ++emptying.changed;
            continue;
        }
        if (const int error = removeTree(files.get(), name, &st)) {
            tally.fail(joined(filesPath, name), errorText(error));
            continue;
        }
        ++emptying.removed;
        emptying.removedBytes += entry.sizeBytes;
        const QByteArray infoName = name + kInfoSuffix;
        if (info.valid() && ::unlinkat(info.get(), infoName.constData(), 0) != 0 && errno != ENOENT)
            tally.fail(joined(joined(trashFolder, "info"), infoName), errorText(errno));
    }
    pruneDirectorySizes(trash.get(), files.get(), trashFolder, tally);
    return finish();
}

QList<QByteArray> FreedesktopTrash::folders() const {
    QList<QByteArray> found;
    const auto add = [&found](const QByteArray &path) {
        if (!found.contains(path))
            found.append(path);
    };
    if (UniqueFd home(::open(m_homeTrash.constData(), kFolderFlags | O_NOFOLLOW));
        home.valid() && ownedBy(home.get(), m_uid))
        add(m_homeTrash);
    const QByteArray uidText = QByteArray::number(m_uid);
    const QByteArray ownName = ".Trash-" + uidText;
    for (const QByteArray &point : mountPoints(m_mountTable)) {
        UniqueFd top(::open(point.constData(), kFolderFlags));
        if (!top.valid())
            continue;
        UniqueFd shared(::openat(top.get(), ".Trash", kFolderFlags | O_NOFOLLOW));
        if (shared.valid() && isSticky(shared.get())) {
            UniqueFd own(::openat(shared.get(), uidText.constData(), kFolderFlags | O_NOFOLLOW));
            if (own.valid() && ownedBy(own.get(), m_uid))
                add(joined(joined(point, ".Trash"), uidText));
        }
        UniqueFd own(::openat(top.get(), ownName.constData(), kFolderFlags | O_NOFOLLOW));
        if (own.valid() && ownedBy(own.get(), m_uid))
            add(joined(point, ownName));
    }
    return found;
}

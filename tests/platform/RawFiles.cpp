/*
 * Gives tests direct access to the file system through POSIX calls on byte paths, without any
 * conversion of names to text. The questions about an entry go through lookAt(), which examines a
 * link itself and not its target. On top of these, describe() turns a tree into a comparable text
 * and openUp() unlocks one, both by recursing over entries(). Failures mostly show as empty or
 * zero results, while write() and openUp() report some of them as test failures.
 */
#include "RawFiles.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

// Uses lstat(), so a link whose target is gone still counts as existing, and a link to a folder is
// not a folder.
bool lookAt(const QByteArray &path, struct stat &st) {
    return ::lstat(path.constData(), &st) == 0;
}

} // namespace

namespace RawFiles {

bool exists(const QByteArray &path) {
    struct stat st {};
    return lookAt(path, st);
}

bool isFolder(const QByteArray &path) {
    struct stat st {};
    return lookAt(path, st) && S_ISDIR(st.st_mode);
}

bool isSymlink(const QByteArray &path) {
    struct stat st {};
    return lookAt(path, st) && S_ISLNK(st.st_mode);
}

mode_t mode(const QByteArray &path) {
    struct stat st {};
    // An entry whose permission bits are all cleared gives 0 as well, so exists() is needed to
    // tell the two apart.
    return lookAt(path, st) ? st.st_mode & 07777 : 0;
}

QByteArray read(const QByteArray &path) {
    // O_NOFOLLOW makes the open fail when the path itself is a link, and the result is then empty.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray data;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        data.append(buffer, n);
    ::close(fd);
    return data;
}

void write(const QByteArray &path, const QByteArray &contents) {
    // The mode applies only to a newly created file, reduced by the umask; an existing file keeps
    // its permissions.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path.toStdString();
    EXPECT_EQ(::write(fd, contents.constData(), size_t(contents.size())), contents.size());
    ::close(fd);
}

QByteArray linkTarget(const QByteArray &path) {
    char buffer[4096];
    const ssize_t n = ::readlink(path.constData(), buffer, sizeof buffer);
    // readlink() adds no terminating zero, so the length has to come from n.
    return n < 0 ? QByteArray() : QByteArray(buffer, n);
}

QList<QByteArray> entries(const QByteArray &folder) {
    QList<QByteArray> names;
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);
    // readdir() promises no order, and describe() needs the same order for equal trees.
    std::sort(names.begin(), names.end());
    return names;
}

QByteArray describe(const QByteArray &path) {
    struct stat st {};
    if (!lookAt(path, st))
        return "nothing";
    if (S_ISLNK(st.st_mode))
        return "link to " + linkTarget(path);
    if (!S_ISDIR(st.st_mode))
        return "file of " + read(path).toHex();
    QByteArray text = "folder {";
    // Names and contents are written in hex so that their bytes cannot be mistaken for the
    // punctuation around them. A folder with one file "a" that contains "b" becomes "folder {61:
    // file of 62; }".
    for (const QByteArray &name : entries(path))
        text += name.toHex() + ": " + describe(path + '/' + name) + "; ";
    return text + '}';
}

// Works from the top down, because a locked folder must be opened before its entries can be
// listed. Links are not entered, so folders outside the tree stay as they are.
void openUp(const QByteArray &path) {
    struct stat st {};
    if (!lookAt(path, st) || !S_ISDIR(st.st_mode))
        return;
    // The owner changes first, since an ordinary user may change the mode only of what they own.
    if (st.st_uid != ::getuid()) {
        EXPECT_EQ(::lchown(path.constData(), ::getuid(), ::getgid()), 0) << path.toStdString();
    }
    ::chmod(path.constData(), (st.st_mode & 07777) | S_IRWXU);
    for (const QByteArray &name : entries(path))
        openUp(path + '/' + name);
}

QByteArray otherFileSystem(const QByteArray &near) {
    struct stat home {};
    if (::stat(near.constData(), &home) != 0)
        return {};
    QList<QByteArray> mounted;
    const int fd = ::open("/proc/self/mounts", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        QByteArray table;
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
            table.append(buffer, n);
        ::close(fd);
        // The mount point is the second field: "tmpfs /dev/shm tmpfs rw" gives "/dev/shm". The
        // size check skips the empty piece after the last newline.
        for (const QByteArray &line : table.split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() > 1)
                mounted.append(fields.at(1));
        }
    }
    const QByteArray candidates[] = {"/dev/shm", "/run/user/" + QByteArray::number(::getuid()),
                                     "/run/shm"};
    for (const QByteArray &candidate : candidates) {
        struct stat st {};
        // The candidate has to be a mount point itself, not just a folder on some mount. The
        // differing device number proves that it is another file system, and creating entries in
        // it takes both write and search permission.
        if (mounted.contains(candidate) && ::stat(candidate.constData(), &st) == 0 &&
            S_ISDIR(st.st_mode) && st.st_dev != home.st_dev &&
            ::access(candidate.constData(), W_OK | X_OK) == 0)
            return candidate;
    }
    return {};
}

} // namespace RawFiles

/*
 * Records a folder tree as a map from relative path to a one-line description, and reports how two
 * such maps differ. snapshotTree() encodes the root and starts walk(), which fills one shared map
 * as it recurses; treeChanges() then compares two maps in both directions. Paths stay bytes from
 * the folder listing to the map, so names that are not valid text are recorded like others.
 * writeRawFile() creates files under such names.
 */
#include "TreeSnapshot.h"

#include <QCryptographicHash>
#include <QFile>
#include <QList>

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void walk(const QByteArray &root, const QByteArray &relative, bool withTimes,
          const QList<QByteArray> &skip, TreeSnapshot &snapshot) {
    const QByteArray full = relative.isEmpty() ? root : root + '/' + relative;
    DIR *dir = ::opendir(full.constData());
    ASSERT_NE(dir, nullptr) << full.toStdString();
    // The names are gathered first and the folder closed, so the recursion does not hold one open
    // descriptor per level.
    QList<QByteArray> names;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);
    for (const QByteArray &name : names) {
        const QByteArray path = relative.isEmpty() ? name : relative + '/' + name;
        // Checked before the entry is recorded, so a skipped folder is left out itself and not
        // just its contents.
        if (skip.contains(path))
            continue;
        const QByteArray entryPath = root + '/' + path;
        struct stat status {};
        // lstat describes a link itself, so links are not followed and a link to a parent folder
        // cannot cause endless recursion.
        ASSERT_EQ(::lstat(entryPath.constData(), &status), 0) << entryPath.toStdString();
        // The mode in octal includes the file type: a regular file with 0644 gives 100644, a
        // folder with 0755 gives 40755.
        QByteArray description = QByteArray::number(status.st_mode, 8);
        if (withTimes)
            description += ' ' + QByteArray::number(qint64(status.st_mtim.tv_sec)) + '.' +
                           QByteArray::number(qint64(status.st_mtim.tv_nsec));
        if (S_ISREG(status.st_mode)) {
            const int fd = ::open(entryPath.constData(), O_RDONLY);
            QCryptographicHash hash(QCryptographicHash::Sha256);
            char buffer[65536];
            ssize_t got = 0;
            while (fd >= 0 && (got = ::read(fd, buffer, sizeof buffer)) > 0)
                hash.addData(QByteArrayView(buffer, got));
            if (fd >= 0)
                ::close(fd);
            description +=
                ' ' + QByteArray::number(qint64(status.st_size)) + ' ' + hash.result().toHex();
        } else if (S_ISLNK(status.st_mode)) {
            char target[4096];
            const ssize_t length = ::readlink(entryPath.constData(), target, sizeof target);
            description += " -> " + QByteArray(target, length > 0 ? length : 0);
        }
        snapshot[path] = description;
        if (S_ISDIR(status.st_mode))
            walk(root, path, withTimes, skip, snapshot);
    }
}

} // namespace

TreeSnapshot snapshotTree(const QString &root, bool withTimes, const QList<QByteArray> &skip) {
    TreeSnapshot snapshot;
    walk(QFile::encodeName(root), {}, withTimes, skip, snapshot);
    return snapshot;
}

std::string treeChanges(const TreeSnapshot &before, const TreeSnapshot &after) {
    std::string changes;
    for (const auto &[path, description] : before) {
        const auto now = after.find(path);
        if (now == after.end())
            changes += "removed: " + path.toStdString() + "\n";
        else if (now->second != description)
            changes += "changed: " + path.toStdString() + " (" + description.toStdString() +
                       " -> " + now->second.toStdString() + ")\n";
    }
    for (const auto &[path, description] : after) {
        if (!before.count(path))
            changes += "added: " + path.toStdString() + "\n";
    }
    return changes;
}

void writeRawFile(const QByteArray &path, qint64 size) {
    // O_EXCL makes the call fail when the name already exists, so no file is overwritten.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0) << path.toStdString();
    const QByteArray data(int(size), 'r');
    ASSERT_EQ(::write(fd, data.constData(), size_t(data.size())), ssize_t(size));
    ::close(fd);
}

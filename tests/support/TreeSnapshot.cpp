/*
 * Turns a tree into one byte string, so that a test can compare its state before and after an
 * operation with a plain equality check. The walk is recursive and uses lstat, which describes a
 * symbolic link itself and does not enter its target.
 */
#include "support/TreeSnapshot.h"

#include <QFile>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

QList<QByteArray> namesIn(const QByteArray &folder) {
    QList<QByteArray> names;
    if (DIR *dir = ::opendir(folder.constData())) {
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names.append(name);
        }
        ::closedir(dir);
    }
    // readdir promises no order, so without sorting two equal trees could give different texts.
    std::sort(names.begin(), names.end());
    return names;
}

QByteArray describe(const QByteArray &path, bool top, bool folderTimes) {
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return "nothing";
    // The mode in octal carries both kind and permissions: a regular file with 0644 starts with
    // "100644".
    QByteArray text = QByteArray::number(st.st_mode, 8) + ' ';
    const bool folder = S_ISDIR(st.st_mode);
    if (!top && (!folder || folderTimes))
        text += QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
                QByteArray::number(qint64(st.st_mtim.tv_nsec)) + ' ';
    if (S_ISLNK(st.st_mode)) {
        char target[4096];
        const ssize_t n = ::readlink(path.constData(), target, sizeof target);
        return text + "link to " + QByteArray(target, n < 0 ? 0 : int(n));
    }
    if (!folder) {
        QFile file(QFile::decodeName(path));
        return text + "file " + (file.open(QIODevice::ReadOnly) ? file.readAll().toHex() : "?");
    }
    text += "folder {";
    // Names are written in hex, as are file contents, so their bytes cannot be mistaken for the
    // separators of the description.
    for (const QByteArray &name : namesIn(path))
        text += name.toHex() + ": " + describe(path + '/' + name, false, folderTimes) + "; ";
    return text + '}';
}

} // namespace

QByteArray treeSnapshot(const QByteArray &path, bool folderTimes) {
    return describe(path, true, folderTimes);
}

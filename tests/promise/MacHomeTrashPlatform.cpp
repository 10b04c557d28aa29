/*
 * Moves an item into the Trash folder with a rename that refuses to replace, taking the next
 * numbered name while one is in use. Each success is recorded under m_mutex, and moved() returns a
 * copy of that record.
 */
#include "MacHomeTrashPlatform.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>

TrashMove MacHomeTrashPlatform::moveToTrash(const QString &path) const {
    const QByteArray from = QFile::encodeName(path);
    const QByteArray trash = QFile::encodeName(homeTrashDirectory());
    if (::mkdir(trash.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return Outcome::failure(qt_error_string(errno));
    const QByteArray name = from.mid(from.lastIndexOf('/') + 1);
    // The first try uses the plain name, the second "name 2", and the last "name 999".
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const QByteArray suffix =
            attempt == 1 ? QByteArray() : QByteArray(' ' + QByteArray::number(attempt));
        const QByteArray to = trash + '/' + name + suffix;
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) ==
            0) {
            std::lock_guard lock(m_mutex);
            m_moved[path] = QFile::decodeName(to);
            return TrashMove::moved({QByteArray(), to});
        }
        // Only a taken name is worth another try; other errors end the move.
        if (errno != EEXIST)
            return Outcome::failure(qt_error_string(errno));
    }
    return Outcome::failure(QStringLiteral("no free name in the Trash"));
}

std::map<QString, QString> MacHomeTrashPlatform::moved() const {
    std::lock_guard lock(m_mutex);
    return m_moved;
}

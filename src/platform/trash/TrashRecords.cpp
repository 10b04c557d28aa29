/*
 * Handles the text records that accompany trashed items, working by name relative to an already
 * open folder descriptor. A caller can take a name from trashName, claim it with the text from
 * recordText, and on EEXIST retry with the next attempt number. No state is kept between calls, so
 * the record on disk is the only sign that a name is taken.
 */
#include "platform/trash/TrashRecords.h"

#include "platform/fs/FileAccess.h"
#include "platform/fs/UniqueFd.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The longest name most Linux file systems accept.
constexpr qsizetype kNameMax = 255;

} // namespace

QByteArray TrashRecords::trashName(const QByteArray &name, int attempt) {
    const QByteArray suffix = attempt == 1 ? QByteArray() : '.' + QByteArray::number(attempt);
    // The record suffix takes 10 bytes, so attempt 1 leaves 245 bytes for the name and attempt 2,
    // with ".2", leaves 243.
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

QByteArray TrashRecords::recordText(const QByteArray &recordedPath) {
    const QByteArray date =
        QLocale::c()
            .toString(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"))
            .toLatin1();
    // Percent-encoding keeps slashes but turns a newline in the path into %0A, so Path stays on
    // one line.
    return QByteArrayLiteral("[Trash Info]\nPath=") + recordedPath.toPercentEncoding("/") +
           QByteArrayLiteral("\nDeletionDate=") + date + '\n';
}

int TrashRecords::claim(int info, const QByteArray &name, const QByteArray &text) {
    const QByteArray infoName = name + kInfoSuffix;
    UniqueFd record(::openat(info, infoName.constData(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                             S_IRUSR | S_IWUSR));
    if (!record.valid())
        return errno;
    if (!FileAccess::writeAll(record.get(), text) || !record.close()) {
        // Saved first because unlinkat may overwrite errno.
        const int error = errno;
        ::unlinkat(info, infoName.constData(), 0);
        return error;
    }
    return 0;
}

int TrashRecords::remove(int info, const QByteArray &name) {
    const QByteArray infoName = name + kInfoSuffix;
    if (::unlinkat(info, infoName.constData(), 0) != 0 && errno != ENOENT)
        return errno;
    return 0;
}

bool TrashRecords::exists(int info, const QByteArray &name) {
    const QByteArray infoName = name + kInfoSuffix;
    struct stat status {};
    // A dangling symbolic link counts as present, matching claim, whose O_EXCL refuses it too.
    return ::fstatat(info, infoName.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

/*
 * Filters the size cache down to lines whose item still exists in "files/" and renames the result
 * over the old cache, so it has to run after the removals it should reflect.
 */
#include "platform/trash/DirectorySizes.h"

#include "platform/fs/FileAccess.h"
#include "platform/fs/UniqueFd.h"

#include <QList>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using TrashText::errorText;
using TrashText::joined;

void DirectorySizes::prune(int trash, int files, const QByteArray &trashPath,
                           TrashText::Tally &tally) {
    // Non-blocking, and only a regular file is read: a pipe put in its place
    // must not stop the emptying.
    UniqueFd cache(
        ::openat(trash, "directorysizes", O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!cache.valid() || ::fstat(cache.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return;
    QByteArray kept;
    for (const QByteArray &line : FileAccess::readAll(cache.get()).split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // The empty piece after the last newline has one field and drops out here; with `files` at
        // -1 every line does, which leads to the unlink below.
        if (fields.size() != 3 || files < 0)
            continue;
        // "My Docs" is listed as "My%20Docs", so splitting at spaces still gives three fields.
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
    // Closed before the rename, so that a write error reported only by the close leaves the old
    // cache in place.
    if (!replacement.valid() || !FileAccess::writeAll(replacement.get(), kept) ||
        !replacement.close() ||
        ::renameat(trash, temporary.constData(), trash, "directorysizes") != 0) {
        // Saved first, since the unlink may overwrite errno.
        const int error = errno;
        ::unlinkat(trash, temporary.constData(), 0);
        tally.fail(joined(trashPath, "directorysizes"), errorText(error));
    }
}

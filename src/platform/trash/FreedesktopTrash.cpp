#include "platform/trash/FreedesktopTrash.h"

#include "platform/fs/FileAccess.h"
#include "platform/fs/FileIdentity.h"
#include "platform/fs/RawListing.h"
#include "platform/fs/TreeRemover.h"
#include "platform/fs/UniqueFd.h"
#include "platform/trash/DirectorySizes.h"
#include "platform/trash/MountTable.h"
#include "platform/trash/TrashEntries.h"
#include "platform/trash/TrashFolders.h"
#include "platform/trash/TrashRecords.h"
#include "platform/trash/TrashText.h"

#include <QFile>
#include <QList>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using TrashFolders::TrashFolder;
using TrashRecords::kInfoSuffix;
using TrashText::errorText;
using TrashText::Failure;
using TrashText::isInside;
using TrashText::joined;
using TrashText::shown;
using TrashText::systemFailure;
using TrashText::Tally;

namespace {

// How many names ("name", "name.2", …) a move tries before it gives up.
constexpr int kMostNameAttempts = 100000;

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

// The item to trash, held by its parent folder.
struct Item {
    UniqueFd parent;
    QByteArray name;
    // Absolute, where the parent folder really is.
    QByteArray path;
    // The file system of the parent folder, where the move happens.
    dev_t device = 0;
};

// Writes the record and moves the item into `trash`. `recordedPath` is what
// the record's Path= names: absolute, or relative to the file system's top.
// On success `chosen` is the item's name in "files/".
std::optional<Failure> trashInto(const TrashFolder &trash, const Item &item,
                                 const QByteArray &recordedPath, QByteArray &chosen) {
    if (isInside(item.path, trash.path))
        return Failure{0, QStringLiteral("it is in the Trash already")};

    const UniqueFd files = TrashFolders::openSubfolder(trash.fd.get(), "files");
    if (!files.valid())
        return Failure{errno, QStringLiteral("could not open the Trash folder ") +
                                  shown(joined(trash.path, "files")) + QStringLiteral(" (") +
                                  errorText(errno) + QLatin1Char(')')};
    const UniqueFd info = TrashFolders::openSubfolder(trash.fd.get(), "info");
    if (!info.valid())
        return Failure{errno, QStringLiteral("could not open the Trash folder ") +
                                  shown(joined(trash.path, "info")) + QStringLiteral(" (") +
                                  errorText(errno) + QLatin1Char(')')};

    const QByteArray record = TrashRecords::recordText(recordedPath);
    for (int attempt = 1; attempt <= kMostNameAttempts; ++attempt) {
        const QByteArray name = TrashRecords::trashName(item.name, attempt);
        // An entry left in files/ without its record keeps its name.
        if (FileIdentity::at(files.get(), name.constData()))
            continue;
        if (errno != ENOENT)
            return systemFailure(errno);

        if (const int error = TrashRecords::claim(info.get(), name, record)) {
            if (error == EEXIST)
                continue;
            return systemFailure(error);
        }
        if (renameNoReplace(item.parent.get(), item.name, files.get(), name) == 0) {
            chosen = name;
            return std::nullopt;
        }
        const int error = errno;
        TrashRecords::remove(info.get(), name);
        if (error != EEXIST)
            return systemFailure(error);
    }
    return Failure{0, QStringLiteral("too many items of that name are in the Trash")};
}

// Empties one trash folder: each recorded item with its record, then what
// is left in files/ without a record, then the size cache. A record goes
// only with its item, so that an item that stays is still listed (and
// restorable) after a partial failure.
void emptyTrashFolder(int trash, const QByteArray &trashPath, Tally &tally) {
    const UniqueFd files = FileAccess::openFolderAt(trash, "files");
    if (!files.valid() && errno != ENOENT)
        tally.fail(joined(trashPath, "files"), errorText(errno));
    const UniqueFd info = FileAccess::openFolderAt(trash, "info");
    if (!info.valid() && errno != ENOENT)
        tally.fail(joined(trashPath, "info"), errorText(errno));
    const QByteArray filesPath = joined(trashPath, "files");
    const TreeRemover remover;

    if (info.valid()) {
        for (const QByteArray &infoName : RawListing::of(info.get()).names) {
            if (!infoName.endsWith(kInfoSuffix))
                continue;
            const QByteArray name = infoName.chopped(kInfoSuffix.size());
            if (files.valid()) {
                const TreeRemover::Report removed =
                    remover.removeEntry(files.get(), filesPath, name);
                if (!removed.ok()) {
                    tally.fail(joined(filesPath, name), removed.firstReason);
                    continue;
                }
            }
            if (const int error = TrashRecords::remove(info.get(), name))
                tally.fail(joined(joined(trashPath, "info"), infoName), errorText(error));
        }
    }
    if (files.valid()) {
        for (const QByteArray &name : RawListing::of(files.get()).names) {
            // Items whose record is still there failed above already.
            if (info.valid() && TrashRecords::exists(info.get(), name))
                continue;
            const TreeRemover::Report removed = remover.removeEntry(files.get(), filesPath, name);
            if (!removed.ok())
                tally.fail(joined(filesPath, name), removed.firstReason);
        }
    }
    DirectorySizes::prune(trash, files.get(), trashPath, tally);
}

} // namespace

FreedesktopTrash::FreedesktopTrash(QByteArray homeTrash, QByteArray mountTable)
    : m_homeTrash(std::move(homeTrash))
    , m_mountTable(std::move(mountTable))
    , m_uid(::getuid()) {}

TrashMove FreedesktopTrash::moveToTrash(const QByteArray &path) const {
    QByteArray absolute = path;
    if (!absolute.startsWith('/')) {
        char *cwd = ::getcwd(nullptr, 0);
        absolute = joined(QByteArray(cwd ? cwd : "/"), absolute);
        std::free(cwd);
    }
    while (absolute.contains("//"))
        absolute.replace("//", "/");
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

    // The folder that holds the item, opened along the path without
    // following any link, and checked to be where the path says: what moves
    // is the entry of that folder, never one that a link swapped in on the
    // way leads to.
    const QByteArray parentPath = slash == 0 ? QByteArray("/") : absolute.left(slash);
    std::optional<FileAccess::OpenParent> parent = FileAccess::openParentWithoutLinks(absolute);
    if (!parent)
        return failure(errno == ELOOP || errno == ENOTDIR
                           ? QStringLiteral("a folder on its way is a symbolic link")
                           : errorText(errno));
    if (parent->folder.location != parentPath)
        return failure(QStringLiteral("its folder changed while it was being moved"));
    item.parent = std::move(parent->folder.fd);
    struct stat st {};
    if (::fstat(item.parent.get(), &st) != 0)
        return failure(errorText(errno));
    item.device = st.st_dev;
    if (::fstatat(item.parent.get(), item.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return failure(errorText(errno));
    item.path = joined(parentPath, item.name);

    // The home trash takes items of its own file system.
    const QByteArray homeTrash = TrashFolders::resolvedPath(m_homeTrash);
    if (TrashFolders::deviceOf(homeTrash) == item.device) {
        // Checked before creating anything, which would otherwise happen
        // inside the item.
        if (item.path == homeTrash || isInside(homeTrash, item.path))
            return failure(QStringLiteral("it holds the Trash"));
        if (const int error = TrashFolders::makeFolders(homeTrash))
            return failure(QStringLiteral("could not create the Trash folder ") + shown(homeTrash) +
                           QStringLiteral(" (") + errorText(error) + QLatin1Char(')'));
        TrashFolder trash{FileAccess::openFolder(homeTrash), homeTrash};
        if (!trash.fd.valid())
            return failure(errorText(errno));
        QByteArray chosen;
        const std::optional<Failure> failed = trashInto(trash, item, item.path, chosen);
        if (!failed)
            return TrashMove::moved({trash.path, joined(joined(trash.path, "files"), chosen)});
        // The same device through another mount: try the trash at the top
        // of the item's mount instead.
        if (failed->error != EXDEV)
            return failure(failed->reason);
    }

    // Other file systems: the trash at the top of the item's own, with the
    // recorded path relative to that top folder.
    const std::optional<QByteArray> top =
        MountTable::topFolderOf(parentPath, item.device, m_mountTable);
    if (!top)
        return failure(
            QStringLiteral("the top folder of the file system that holds it could not be found"));
    QString refusal;
    const std::optional<TrashFolder> trash = TrashFolders::openTopTrash(*top, m_uid, refusal);
    if (!trash)
        return failure(
            QStringLiteral("there is no usable Trash on the file system that holds it (") +
            refusal + QLatin1Char(')'));
    const QByteArray relative = item.path.mid(*top == "/" ? 1 : top->size() + 1);
    QByteArray chosen;
    if (const std::optional<Failure> failed = trashInto(*trash, item, relative, chosen))
        return failure(failed->reason);
    return TrashMove::moved({trash->path, joined(joined(trash->path, "files"), chosen)});
}

Outcome FreedesktopTrash::empty() const {
    Tally tally;
    std::set<std::pair<dev_t, ino_t>> done;
    const auto emptyOnce = [&](const TrashFolder &folder) {
        const std::optional<FileIdentity> identity = FileIdentity::ofOpen(folder.fd.get());
        if (!identity || !done.insert({identity->device, identity->inode}).second)
            return;
        emptyTrashFolder(folder.fd.get(), folder.path, tally);
    };

    // The folders above the home trash may be links (a data folder kept on
    // another disk); the trash folder itself must be the user's real folder.
    QString refusal;
    if (const std::optional<TrashFolder> home = TrashFolders::openHomeTrash(m_homeTrash, refusal))
        emptyOnce(*home);
    else if (!refusal.isEmpty())
        tally.fail(m_homeTrash, QStringLiteral("the Trash folder ") + refusal);

    for (const QByteArray &point : MountTable::mountPoints(m_mountTable)) {
        for (const TrashFolder &folder : TrashFolders::topTrashesToEmpty(point, m_uid, tally))
            emptyOnce(folder);
    }

    if (tally.failed == 0)
        return Outcome::success();
    return Outcome::failure(
        QStringLiteral("Could not empty the Trash: ") + QString::number(tally.failed) +
        QStringLiteral(" item(s) could not be removed (") + tally.firstReason + QLatin1Char(')'));
}

TrashEmptying FreedesktopTrash::removeEntries(int trash, const QByteArray &trashPath,
                                              const QList<TrashEntry> &entries) {
    const UniqueFd files = FileAccess::openFolderAt(trash, "files");
    if (!files.valid()) {
        TrashEmptying emptying;
        emptying.seen = entries.size();
        if (errno == ENOENT)
            emptying.gone = entries.size();
        else
            emptying.outcome = Outcome::failure(QFile::decodeName(joined(trashPath, "files")) +
                                                QStringLiteral(": ") + errorText(errno));
        return emptying;
    }
    const QByteArray infoPath = joined(trashPath, "info");
    const UniqueFd info = FileAccess::openFolderAt(trash, "info");
    const int infoError = info.valid() ? 0 : errno;

    // A record goes only once its item is gone.
    const auto removeRecord = [&](const QByteArray &name) -> QString {
        if (!info.valid())
            return QString();
        if (const int error = TrashRecords::remove(info.get(), name))
            return QFile::decodeName(joined(infoPath, name + kInfoSuffix)) + QStringLiteral(": ") +
                   errorText(error);
        return QString();
    };
    TrashEmptying emptying =
        TrashEntries::remove(files.get(), joined(trashPath, "files"), entries, removeRecord);

    Tally tally;
    if (infoError != 0 && infoError != ENOENT)
        tally.fail(infoPath, errorText(infoError));
    DirectorySizes::prune(trash, files.get(), trashPath, tally);
    if (tally.failed > 0 && emptying.outcome.ok())
        emptying.outcome = Outcome::failure(tally.firstReason);
    return emptying;
}

QList<QByteArray> FreedesktopTrash::folders() const {
    QList<QByteArray> found;
    std::set<std::pair<dev_t, ino_t>> seen;
    const auto add = [&](const TrashFolder &folder) {
        const std::optional<FileIdentity> identity = FileIdentity::ofOpen(folder.fd.get());
        if (identity && seen.insert({identity->device, identity->inode}).second)
            found.append(folder.path);
    };
    QString refusal;
    if (const std::optional<TrashFolder> home = TrashFolders::openHomeTrash(m_homeTrash, refusal))
        add(*home);
    // A folder that is there but unusable is no trash folder of this user's;
    // emptying says why, listing only leaves it out.
    Tally unusable;
    for (const QByteArray &point : MountTable::mountPoints(m_mountTable)) {
        for (const TrashFolder &folder : TrashFolders::topTrashesToEmpty(point, m_uid, unusable))
            add(folder);
    }
    return found;
}

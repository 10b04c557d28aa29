#pragma once

#include "platform/fs/UniqueFd.h"
#include "platform/trash/TrashText.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

#include <sys/types.h>

// Finding and opening the Trash folders of one user: the home trash and the
// trash folders at the top of other file systems ("$top/.Trash/$uid" under a
// sticky, real ".Trash", else "$top/.Trash-$uid"). Every Trash folder is
// opened without following a link in its own place.
namespace TrashFolders {

// An open trash folder and its path.
struct TrashFolder {
    UniqueFd fd;
    QByteArray path;
};

// `path` with its longest existing prefix resolved, the rest appended.
QByteArray resolvedPath(const QByteArray &path);

// The file system that holds `path`, or would hold it once created: that of
// its nearest existing folder. (A part that is not a folder makes the
// creation fail later, with a message naming the trash folder.)
std::optional<dev_t> deviceOf(QByteArray path);

// Creates `path` and its missing parents, each with mode 0700 (the rule for
// folders that a user's programs create under the base directories). Returns
// 0 or the error number.
int makeFolders(const QByteArray &path);

// Opens the folder `name` inside `parent`, creating it (mode 0700) when
// missing; never through a symbolic link. Invalid with errno on failure.
UniqueFd openSubfolder(int parent, const char *name);

bool ownedBy(int fd, uid_t uid);
bool isSticky(int fd);

// Why the trash folder `name` in `parent` cannot be used (after opening it
// failed with `openError` or it proved not to be the user's own folder).
QString whyUnusable(int parent, const QByteArray &name, uid_t uid, int openError);

// The user's trash folder at the top of a file system: "$top/.Trash/$uid"
// when an administrator made "$top/.Trash" for all users (a real folder with
// the sticky bit), else "$top/.Trash-$uid", created when missing.
std::optional<TrashFolder> openTopTrash(const QByteArray &top, uid_t uid, QString &refusal);

// The home trash folder at `path`: a real folder owned by this user (the
// folders above it may be links). Nothing when missing (`refusal` empty) or
// refused (`refusal` says why).
std::optional<TrashFolder> openHomeTrash(const QByteArray &path, QString &refusal);

// This user's existing trash folders at the top of the mount `point`; a
// "$top/.Trash-$uid" that is there but unusable is tallied.
std::vector<TrashFolder> topTrashesToEmpty(const QByteArray &point, uid_t uid,
                                           TrashText::Tally &tally);

} // namespace TrashFolders

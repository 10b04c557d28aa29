#pragma once

#include <QString>
#include <QStringList>

// The promise of PathSafety::isSafeToDelete, judged by where the kernel takes
// each path (KernelPath) rather than by the normaliser under test.
namespace PathSafetyOracle {

// Why answering `safe` for `path` under `allowedRoots` would break the
// promise, or an empty text when it holds. A "yes" is wrong when the kernel
// would reach, through the path, a protected location (one of
// `protectedEntries`, as written or resolved), a place that lies strictly
// inside none of the resolved roots (a root resolving to "/" admits
// nothing), or a loop of links. A path the kernel cannot walk at all names
// nothing that could be removed, and any answer is allowed for it.
QString violation(const QString &path, const QStringList &allowedRoots,
                  const QStringList &protectedEntries, bool safe);

// Why answering `known` for `path` would break the promise of
// PathSafety::isKnownTrashDirectory, or an empty text when it holds. A "yes"
// is wrong unless the kernel takes the path to the home Trash folder
// `homeTrash` (which must be a folder of its own, not a link to one), or to a
// folder named ".Trashes" directly inside a folder of "/Volumes". As above, a
// path the kernel cannot walk at all may get any answer.
QString trashViolation(const QString &path, const QString &homeTrash, bool known);

} // namespace PathSafetyOracle

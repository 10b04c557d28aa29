#pragma once

#include "core/ledger/DiskSnapshot.h"
#include "core/model/CleanupResult.h"

#include <QList>

#include <optional>

// What a clean really gave back, measured on the disks rather than added up
// from the items' sizes.
namespace FreedSpace {

// How much more space is available in `after` than in `before`, summed over
// the file systems that answered both times (negative when it shrank); none
// when no file system answered both times.
std::optional<qint64> growth(const DiskSnapshot &before, const DiskSnapshot &after);

// The scan-time sizes of the items that went to the Trash: they still take
// their space, on their own disk, until the Trash is emptied.
qint64 movedToTrashBytes(const QList<CleanupResult> &results);

} // namespace FreedSpace

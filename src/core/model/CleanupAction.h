#pragma once

#include "platform/TrashEntry.h"

#include <QList>
#include <QString>

#include <variant>

// How one item is removed. Examined alternative by alternative (std::visit or
// std::get_if); deliberately without equality, order or hash.
namespace CleanupActions {

// Move the item's path to the user's Trash.
struct Trash {};
// Delete the item's path permanently with administrator rights.
struct AdminPermanentDelete {};
// Delete the Time Machine local snapshot identified by its date text.
struct TmutilSnapshot {
    QString date;
};
// Delete one simulator runtime through the simulator-control tool.
struct SimctlDeleteRuntime {
    QString identifier;
};
// Delete every unavailable simulator device.
struct SimctlDeleteUnavailable {};
// Permanently remove, from the Trash folder at the item's path, the entries
// the scan saw there: each only while its name still holds the same file
// (device and inode). Whatever arrived later, this clean's own moves to the
// Trash included, stays. No entries means nothing is removed.
struct EmptyTrashDirect {
    TrashLayout layout = TrashLayout::Flat;
    QList<TrashEntry> entries;
};

} // namespace CleanupActions

using CleanupAction =
    std::variant<CleanupActions::Trash, CleanupActions::AdminPermanentDelete,
                 CleanupActions::TmutilSnapshot, CleanupActions::SimctlDeleteRuntime,
                 CleanupActions::SimctlDeleteUnavailable, CleanupActions::EmptyTrashDirect>;

#pragma once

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
// Permanently remove the contents of the Trash folder at the item's path.
struct EmptyTrashDirect {};

} // namespace CleanupActions

using CleanupAction =
    std::variant<CleanupActions::Trash, CleanupActions::AdminPermanentDelete,
                 CleanupActions::TmutilSnapshot, CleanupActions::SimctlDeleteRuntime,
                 CleanupActions::SimctlDeleteUnavailable, CleanupActions::EmptyTrashDirect>;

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
// Run one of the fixed cleaning commands of a system tool. The program and
// its arguments are constants chosen by `command`; `name` and `revision` are
// the only variable words (a snap's name and revision, checked against the
// tool's own naming rules when read and again before the run).
struct ToolCommand {
    enum class Command {
        VacuumJournal,
        CleanAptCache,
        CleanDnfCache,
        RemoveSnapRevision,
        PruneDockerBuildCache,
        PruneDockerImages,
        PruneDockerContainers,
        // `name` is the runtime's full ref ("runtime/id/arch/branch").
        RemoveUserFlatpakRuntime,
        RemoveSystemFlatpakRuntime,
        CleanPacmanCache,
    };
    Command command = Command::VacuumJournal;
    QString name;
    QString revision;

    // Whether the item's size is the tool's own report rather than a
    // measurement, and so shown as an estimate.
    bool sizeIsEstimate() const {
        return command == Command::PruneDockerBuildCache || command == Command::PruneDockerImages ||
               command == Command::PruneDockerContainers;
    }
};

} // namespace CleanupActions

using CleanupAction =
    std::variant<CleanupActions::Trash, CleanupActions::AdminPermanentDelete,
                 CleanupActions::TmutilSnapshot, CleanupActions::SimctlDeleteRuntime,
                 CleanupActions::SimctlDeleteUnavailable, CleanupActions::EmptyTrashDirect,
                 CleanupActions::ToolCommand>;

#pragma once

#include "core/ledger/DiskSnapshot.h"
#include "core/model/CleanupItem.h"
#include "core/model/RiskTier.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class CleanupCategory;

// One disk's ledger: its capacity split into the space still available,
// what the scan found on it by tier, and the rest of the used space. The
// parts always add up to the capacity exactly.
struct DiskBar {
    VolumeFigures volume;
    bool holdsHome = false;
    // The available space (what `df` calls "Available").
    qint64 freeBytes = 0;
    // What the scan found, by tier (indexed by RiskTiers::rawValue), as
    // drawn: never more than the used space in all.
    std::array<qint64, 3> foundByTier{};
    qint64 otherUsedBytes = 0;
    // The sum of the finds' own sizes. More than foundByTier holds when the
    // finds share blocks or are compressed, so that they add up to more than
    // the disk uses; the tiers are then scaled down to the used space.
    qint64 foundBytes = 0;

    qint64 capacityBytes() const { return volume.capacityBytes; }
    // Everything that is not available: data and reserved blocks.
    qint64 usedBytes() const { return capacityBytes() - freeBytes; }
    qint64 foundShownBytes() const { return foundByTier[0] + foundByTier[1] + foundByTier[2]; }
    bool foundExceedsUsed() const { return foundBytes > foundShownBytes(); }
};

// Holds what a scan found against what the disks hold. Pure arithmetic on
// measured figures, except foundItems(), which reads the categories.
namespace DiskLedger {

// One find: its size, tier, and the folder that holds it (none for finds
// that are not files, such as snapshots and runtimes, which count on the
// home's disk, where the system keeps them).
struct Find {
    qint64 sizeBytes = 0;
    RiskTier tier = RiskTier::Safe;
    std::optional<QString> folder;
};

// The folder whose file system holds the item: its path's parent folder.
std::optional<QString> folderOf(const CleanupItem &item);

// Every item of every category. Interface thread (it reads the categories).
QList<Find> foundItems(const QList<CleanupCategory *> &categories);
// Every selected item of every category. Interface thread.
QList<Find> selectedItems(const QList<CleanupCategory *> &categories);

// The folders to measure for `finds`: the home first, then every distinct
// folder of a find, in order.
QStringList foldersToMeasure(const QString &home, const QList<Find> &finds);

// `volume` split into its parts with `found` bytes by tier on it.
DiskBar split(const VolumeFigures &volume, const std::array<qint64, 3> &found, bool holdsHome);

// The bars of `snapshot`: the home's disk first, when it answered (whatever
// was found on it), then every other disk that answered and holds a find,
// in the order of the first find on it. A find whose disk did not answer
// counts nowhere.
QList<DiskBar> bars(const DiskSnapshot &snapshot, const QString &home, const QList<Find> &finds);

} // namespace DiskLedger

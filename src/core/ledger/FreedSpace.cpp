/*
 * Compares two snapshots device by device, and separately adds up the sizes of items successfully
 * moved to the Trash.
 */
#include "core/ledger/FreedSpace.h"

std::optional<qint64> FreedSpace::growth(const DiskSnapshot &before, const DiskSnapshot &after) {
    std::optional<qint64> total;
    for (const VolumeFigures &then : before.volumes()) {
        const std::optional<VolumeFigures> now = after.volume(then.deviceId);
        // The sum starts at the first match, so a change of zero stays distinct from none; disks
        // that change by +500 and -200 give 300.
        if (now)
            total = total.value_or(0) + (now->availableBytes - then.availableBytes);
    }
    return total;
}

qint64 FreedSpace::movedToTrashBytes(const QList<CleanupResult> &results) {
    qint64 total = 0;
    for (const CleanupResult &result : results) {
        if (result.success && std::holds_alternative<CleanupActions::Trash>(result.item.action))
            total += result.item.sizeBytes;
    }
    return total;
}

/*
 * Balances what a scan found against what the disks hold. Categories are flattened into finds,
 * whose folders tell which places to measure; bars() then looks each find up in the resulting
 * snapshot, sums the sizes by disk and tier, and has split() turn each sum into parts that fill
 * the capacity exactly. Nothing is kept between calls.
 */
#include "core/ledger/DiskLedger.h"

#include "core/model/CleanupCategory.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

std::size_t tierIndex(RiskTier tier) {
    // The result indexes three-element arrays here and in DiskBar, so a raw value must lie between
    // 0 and 2; another tier needs all of them widened.
    return static_cast<std::size_t>(RiskTiers::rawValue(tier));
}

QList<DiskLedger::Find> findsOf(const QList<CleanupItem> &items, RiskTier tier) {
    QList<DiskLedger::Find> finds;
    for (const CleanupItem &item : items)
        finds.append({item.sizeBytes, tier, DiskLedger::folderOf(item)});
    return finds;
}

} // namespace

std::optional<QString> DiskLedger::folderOf(const CleanupItem &item) {
    // Without a folder, bars() counts the find on the home's disk.
    if (!item.path || item.path->isEmpty())
        return std::nullopt;
    return QFileInfo(*item.path).absolutePath();
}

QList<DiskLedger::Find> DiskLedger::foundItems(const QList<CleanupCategory *> &categories) {
    QList<Find> finds;
    for (const CleanupCategory *category : categories)
        finds.append(findsOf(category->items(), category->tier()));
    return finds;
}

QList<DiskLedger::Find> DiskLedger::selectedItems(const QList<CleanupCategory *> &categories) {
    QList<Find> finds;
    for (const CleanupCategory *category : categories)
        finds.append(findsOf(category->selectedItems(), category->tier()));
    return finds;
}

QStringList DiskLedger::foldersToMeasure(const QString &home, const QList<Find> &finds) {
    // The home goes into both containers first, so a find directly in it does not list it twice.
    // With home /h, finds in /h/a, /h and /h/a give /h, /h/a.
    QStringList folders{home};
    QSet<QString> seen{home};
    for (const Find &find : finds) {
        if (find.folder && !seen.contains(*find.folder)) {
            seen.insert(*find.folder);
            folders.append(*find.folder);
        }
    }
    return folders;
}

DiskBar DiskLedger::split(const VolumeFigures &volume, const std::array<qint64, 3> &found,
                          bool holdsHome) {
    DiskBar bar;
    bar.volume = volume;
    // Must come before the free space is clamped: the capacity is the upper bound there, and
    // std::clamp is undefined when that lies below the lower bound.
    bar.volume.capacityBytes = std::max<qint64>(volume.capacityBytes, 0);
    bar.holdsHome = holdsHome;
    bar.freeBytes = std::clamp<qint64>(volume.availableBytes, 0, bar.capacityBytes());
    const qint64 used = bar.usedBytes();
    for (qint64 bytes : found)
        bar.foundBytes += std::max<qint64>(bytes, 0);

    // Since used is never negative, the other branch always has foundBytes above zero and can
    // divide by it.
    if (bar.foundBytes <= used) {
        for (std::size_t tier = 0; tier < found.size(); ++tier)
            bar.foundByTier[tier] = std::max<qint64>(found[tier], 0);
    } else {
        // The finds claim more than the disk uses: scale each tier down so
        // that together they are exactly the used space.
        std::array<long double, 3> remainders{};
        qint64 given = 0;
        for (std::size_t tier = 0; tier < found.size(); ++tier) {
            // Multiplied as long double because the product of two byte counts can overflow
            // qint64.
            const long double exact = static_cast<long double>(std::max<qint64>(found[tier], 0)) *
                                      static_cast<long double>(used) /
                                      static_cast<long double>(bar.foundBytes);
            // Rounds down and never hands out more than is left, so the leftover added at the end
            // cannot be negative.
            bar.foundByTier[tier] = std::min(static_cast<qint64>(exact), used - given);
            // A tier with nothing found never receives a byte.
            remainders[tier] =
                found[tier] > 0 ? exact - static_cast<long double>(bar.foundByTier[tier]) : -1;
            given += bar.foundByTier[tier];
        }
        // What rounding left over goes to the largest remainder (a few
        // bytes at most).
        const auto largest = std::max_element(remainders.begin(), remainders.end());
        // On a tie the first tier wins. With 10 bytes used and 7 found in each tier, every share
        // is 3.33, so 3, 3, 3 are given and the last byte makes it 4, 3, 3.
        bar.foundByTier[static_cast<std::size_t>(largest - remainders.begin())] += used - given;
    }
    bar.otherUsedBytes = used - bar.foundShownBytes();
    return bar;
}

QList<DiskBar> DiskLedger::bars(const DiskSnapshot &snapshot, const QString &home,
                                const QList<Find> &finds) {
    const std::optional<VolumeFigures> homeVolume = snapshot.volumeOf(home);
    // The disks in the order they are shown, with what was found on each.
    QList<VolumeFigures> volumes;
    QList<std::array<qint64, 3>> found;
    // Returns the disk's index, adding it on first sight. Both lists grow together, so one index
    // serves both; disks are told apart by deviceId, so several folders on one disk share a slot.
    auto slotOf = [&](const VolumeFigures &volume) {
        for (qsizetype index = 0; index < volumes.size(); ++index) {
            if (volumes.at(index).deviceId == volume.deviceId)
                return index;
        }
        volumes.append(volume);
        found.append(std::array<qint64, 3>{});
        return volumes.size() - 1;
    };
    // Called only for its effect: it reserves the first slot for the home's disk, even if no find
    // lands there.
    if (homeVolume)
        slotOf(*homeVolume);
    for (const Find &find : finds) {
        const std::optional<VolumeFigures> volume =
            find.folder ? snapshot.volumeOf(*find.folder) : homeVolume;
        if (!volume)
            continue;
        found[slotOf(*volume)][tierIndex(find.tier)] += std::max<qint64>(find.sizeBytes, 0);
    }

    QList<DiskBar> result;
    for (qsizetype index = 0; index < volumes.size(); ++index) {
        const bool holdsHome = homeVolume && volumes.at(index).deviceId == homeVolume->deviceId;
        DiskBar bar = split(volumes.at(index), found.at(index), holdsHome);
        // A disk whose finds sum to zero bytes got a slot above but is not shown, unless it holds
        // the home.
        if (holdsHome || bar.foundBytes > 0)
            result.append(bar);
    }
    return result;
}

#include "core/scan/ScanHelpers.h"

#include "core/scan/BackupInfo.h"
#include "core/scan/ScanListing.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {

using DisplayName = std::function<QString(const QString &path)>;

// The item for `path`, found in `folder`, unless it leads out of that folder
// or measures nothing.
std::optional<CleanupItem> measuredItem(const QString &path, const QString &folder,
                                        const QString &displayName, const CleanupAction &action) {
    if (!ScanListing::staysInside(path, folder))
        return std::nullopt;
    const qint64 size = diskUsageBytes(path);
    if (size <= 0)
        return std::nullopt;
    return CleanupItem{path, displayName, path, size, action, true};
}

// Appends one item per child of `folder`, in listing order.
void appendChildItems(QList<CleanupItem> &items, const QString &folder, const CleanupAction &action,
                      const DisplayName &displayName,
                      const std::function<bool(const QString &path)> &skip = {}) {
    for (const QString &child : ScanListing::childPaths(folder)) {
        if (skip && skip(child))
            continue;
        if (auto item = measuredItem(child, folder, displayName(child), action))
            items.append(std::move(*item));
    }
}

QString currentHome() {
    return Platform::current().homeDirectory();
}

} // namespace

QList<CleanupItem> ScanHelpers::sortedBySize(QList<CleanupItem> items) {
    std::stable_sort(items.begin(), items.end(), [](const CleanupItem &a, const CleanupItem &b) {
        return a.sizeBytes > b.sizeBytes;
    });
    return items;
}

QList<CleanupItem> ScanHelpers::itemsFromChildren(const QString &folder,
                                                  const CleanupAction &action) {
    QList<CleanupItem> items;
    appendChildItems(items, folder, action, lastPathComponent);
    return sortedBySize(std::move(items));
}

QList<CleanupItem> ScanHelpers::sandboxedAppCaches() {
    const QString containers = currentHome() + QStringLiteral("/Library/Containers");
    QList<CleanupItem> items;
    for (const QString &container : ScanListing::childPaths(containers)) {
        const QString caches = container + QStringLiteral("/Data/Library/Caches");
        if (!fileExists(caches))
            continue;
        if (auto item = measuredItem(caches, containers, lastPathComponent(container),
                                     CleanupActions::Trash{}))
            items.append(std::move(*item));
    }
    return sortedBySize(std::move(items));
}

QList<CleanupItem> ScanHelpers::deviceSupportItems() {
    static const std::array<QString, 4> platforms{
        QStringLiteral("iOS DeviceSupport"), QStringLiteral("watchOS DeviceSupport"),
        QStringLiteral("tvOS DeviceSupport"), QStringLiteral("xrOS DeviceSupport")};
    const QString xcode = currentHome() + QStringLiteral("/Library/Developer/Xcode");
    QList<CleanupItem> items;
    for (const QString &platform : platforms)
        appendChildItems(items, xcode + QLatin1Char('/') + platform, CleanupActions::Trash{},
                         lastPathComponent);
    return sortedBySize(std::move(items));
}

QList<CleanupItem> ScanHelpers::backupItems() {
    const QString backups =
        currentHome() + QStringLiteral("/Library/Application Support/MobileSync/Backup");
    QList<CleanupItem> items;
    for (const QString &backup : ScanListing::childPaths(backups)) {
        // Measured first: a backup that is dropped needs no label.
        auto item = measuredItem(backup, backups, QString(), CleanupActions::Trash{});
        if (!item)
            continue;
        item->displayName = BackupInfo::fromFile(backup + QStringLiteral("/Info.plist"))
                                .label(lastPathComponent(backup));
        items.append(std::move(*item));
    }
    return sortedBySize(std::move(items));
}

QList<CleanupItem> ScanHelpers::trashFolders() {
    return trashFolders(Platform::current().homeTrashDirectory(), QStringLiteral("/Volumes"));
}

QList<CleanupItem> ScanHelpers::trashFolders(const QString &homeTrash,
                                             const QString &volumesFolder) {
    // The whole ".Trashes" folder of a volume is one item. A volume entry
    // that is a link (the start-up disk is one) counts only when its Trash
    // still lies under the volumes folder once the link is followed.
    QList<CleanupItem> items;
    auto add = [&items](const QString &candidate) {
        if (!fileExists(candidate))
            return;
        const qint64 size = diskUsageBytes(candidate);
        if (size > 0)
            items.append(
                {candidate, candidate, candidate, size, CleanupActions::EmptyTrashDirect{}, true});
    };
    add(homeTrash);
    for (const QString &volume : ScanListing::entryNames(volumesFolder)) {
        const QString candidate = joinPath(volumesFolder, volume) + QStringLiteral("/.Trashes");
        if (ScanListing::staysInside(candidate, volumesFolder))
            add(candidate);
    }
    return items;
}

QList<CleanupItem> ScanHelpers::userLogs(const QString &home) {
    QList<CleanupItem> items;
    appendChildItems(
        items, home + QStringLiteral("/Library/Logs"), CleanupActions::Trash{}, lastPathComponent,
        [](const QString &path) { return path.endsWith(QLatin1String("/DiagnosticReports")); });
    return sortedBySize(std::move(items));
}

QStringList ScanHelpers::developerToolFolders(const QString &home) {
    return {home + QStringLiteral("/.npm"), home + QStringLiteral("/.cache"),
            home + QStringLiteral("/.cargo/registry/cache"),
            home + QStringLiteral("/go/pkg/mod/cache/download"),
            home + QStringLiteral("/.gradle/caches")};
}

QList<CleanupItem> ScanHelpers::developerToolCaches(const QString &home) {
    const QString homePrefix = home + QLatin1Char('/');
    const auto shownWithTilde = [&homePrefix](const QString &path) {
        // Only the leading home folder is abbreviated; the same text further
        // along the path is part of a name.
        return path.startsWith(homePrefix) ? QStringLiteral("~/") + path.mid(homePrefix.size())
                                           : path;
    };
    QList<CleanupItem> items;
    for (const QString &folder : developerToolFolders(home)) {
        if (fileExists(folder))
            appendChildItems(items, folder, CleanupActions::Trash{}, shownWithTilde);
    }
    return sortedBySize(std::move(items));
}

QStringList ScanHelpers::photosCacheFolders(const QString &home) {
    const QString resources =
        home + QStringLiteral("/Pictures/Photos Library.photoslibrary/resources");
    return {resources + QStringLiteral("/caches"), resources + QStringLiteral("/proxies")};
}

QList<CleanupItem> ScanHelpers::photosPreviewCaches(const QString &home) {
    // Each folder in size order on its own; the joined list is not sorted
    // again.
    QList<CleanupItem> items;
    for (const QString &folder : photosCacheFolders(home))
        items += itemsFromChildren(folder, CleanupActions::Trash{});
    return items;
}

/*
 * Turns folders on disk into cleanup items. Most routines gather candidates, usually through
 * childCandidates(), pass them to measuredItems(), which drops whatever measures nothing, and
 * finish with sortedBySize(); backups are labelled between those last two steps. The Trash takes a
 * separate path: a whole folder becomes one item, and its action carries the list of entries to
 * remove. Routines that are not given a location ask Platform::current() for it on each call.
 */
#include "core/scan/ScanHelpers.h"

#include "core/scan/BackupInfo.h"
#include "core/scan/ScanListing.h"
#include "platform/diskusage/DiskUsage.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <functional>

namespace {

using DisplayName = std::function<QString(const QString &path)>;

using ScanHelpers::Candidate;
using ScanHelpers::measuredItems;

// One candidate per child of `folder`, in listing order, leaving out those
// that lead out of the folder.
QList<Candidate> childCandidates(const QString &folder, const DisplayName &displayName,
                                 const std::function<bool(const QString &path)> &skip = {}) {
    // An empty `skip` function tests false and lets every child through. It is asked before
    // staysInside(), so a skipped child costs no link resolution.
    QList<Candidate> candidates;
    for (const QString &child : ScanListing::childPaths(folder)) {
        if (skip && skip(child))
            continue;
        if (ScanListing::staysInside(child, folder))
            candidates.append({child, displayName(child)});
    }
    return candidates;
}

QString currentHome() {
    return Platform::current().homeDirectory();
}

} // namespace

QList<CleanupItem> ScanHelpers::measuredItems(const QList<Candidate> &candidates,
                                              const CleanupAction &action) {
    QStringList paths;
    paths.reserve(candidates.size());
    for (const Candidate &candidate : candidates)
        paths.append(candidate.path);
    // sizes[i] belongs to paths[i] and so to candidates[i]. Filtering has to wait until after the
    // measurement, because leaving a path out of `paths` alone would shift every later size onto
    // the wrong candidate.
    const QList<qint64> sizes = diskUsageBytesOfEach(paths);
    QList<CleanupItem> items;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        if (sizes[i] > 0)
            items.append({candidates[i].path, candidates[i].displayName, candidates[i].path,
                          sizes[i], action, true});
    }
    return items;
}

QList<CleanupItem> ScanHelpers::sortedBySize(QList<CleanupItem> items) {
    // The comparison has to stay strict: with >= two equal sizes would each come before the other,
    // which std::stable_sort does not allow. Sizes 5, 9, 5 become 9, 5, 5, with the two fives in
    // their original order.
    std::stable_sort(items.begin(), items.end(), [](const CleanupItem &a, const CleanupItem &b) {
        return a.sizeBytes > b.sizeBytes;
    });
    return items;
}

QList<CleanupItem> ScanHelpers::itemsFromChildren(const QString &folder,
                                                  const CleanupAction &action) {
    return sortedBySize(measuredItems(childCandidates(folder, lastPathComponent), action));
}

QList<CleanupItem> ScanHelpers::sandboxedAppCaches() {
    const QString containers = currentHome() + QStringLiteral("/Library/Containers");
    QList<Candidate> candidates;
    // The item is the inner caches folder but carries the container's name, since the last
    // component of every such path is "Caches". Containers without that folder are passed over
    // before anything is measured.
    for (const QString &container : ScanListing::childPaths(containers)) {
        const QString caches = container + QStringLiteral("/Data/Library/Caches");
        if (fileExists(caches) && ScanListing::staysInside(caches, containers))
            candidates.append({caches, lastPathComponent(container)});
    }
    return sortedBySize(measuredItems(candidates, CleanupActions::Trash{}));
}

QList<CleanupItem> ScanHelpers::deviceSupportItems() {
    static const std::array<QString, 4> platforms{
        QStringLiteral("iOS DeviceSupport"), QStringLiteral("watchOS DeviceSupport"),
        QStringLiteral("tvOS DeviceSupport"), QStringLiteral("xrOS DeviceSupport")};
    const QString xcode = currentHome() + QStringLiteral("/Library/Developer/Xcode");
    QList<Candidate> candidates;
    // A platform folder that does not exist lists no children and adds nothing. Sorting waits
    // until the four lists are joined, so a large watchOS folder can come before a small iOS one.
    for (const QString &platform : platforms)
        candidates += childCandidates(xcode + QLatin1Char('/') + platform, lastPathComponent);
    return sortedBySize(measuredItems(candidates, CleanupActions::Trash{}));
}

QList<CleanupItem> ScanHelpers::backupItems() {
    const QString backups =
        currentHome() + QStringLiteral("/Library/Application Support/MobileSync/Backup");
    // Measured first: a backup that is dropped needs no label.
    QList<CleanupItem> items =
        measuredItems(childCandidates(backups, [](const QString &) { return QString(); }),
                      CleanupActions::Trash{});
    for (CleanupItem &item : items) {
        // measuredItems() stores the candidate's path in `id`, which is why the backup folder, and
        // the Info.plist in it, can be found from the item alone. The empty display name given
        // above is replaced here for every item that is left.
        item.displayName = BackupInfo::fromFile(item.id + QStringLiteral("/Info.plist"))
                               .label(lastPathComponent(item.id));
    }
    return sortedBySize(std::move(items));
}

std::optional<CleanupItem> ScanHelpers::trashFolderItem(const QString &folder, TrashLayout layout) {
    const bool freedesktop = layout == TrashLayout::Freedesktop;
    // A freedesktop Trash keeps the trashed entries in "files" and a record for each in "info"; a
    // flat one holds the entries directly.
    const QString itemsFolder = freedesktop ? folder + QStringLiteral("/files") : folder;
    QList<TrashEntry> entries = ScanListing::identifiedEntries(itemsFolder);
    if (entries.isEmpty())
        return std::nullopt;

    // Every entry measured side by side (on a freedesktop Trash with its
    // record); a name that a path text cannot hold is not measured.
    QStringList paths;
    // firstPath[i] is where the paths of entry i begin in `paths`, and firstPath[i + 1] is where
    // they end. On a freedesktop Trash with entries a, b and c, where the name of b cannot be
    // represented, `paths` holds a, a's record, c and c's record, and firstPath becomes 0, 2, 2,
    // 4. The empty range 2 to 2 leaves b at size 0.
    QList<qsizetype> firstPath;
    for (const TrashEntry &entry : std::as_const(entries)) {
        // This comes before the representability test so that an entry without any path still gets
        // its place; otherwise the offsets of all later entries would be out of step.
        firstPath.append(paths.size());
        if (!ScanListing::isRepresentable(entry.name))
            continue;
        const QString name = QFile::decodeName(entry.name);
        paths.append(joinPath(itemsFolder, name));
        if (freedesktop)
            paths.append(folder + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"));
    }
    // The closing offset gives the last entry an end, so the summing loop can read firstPath[i +
    // 1] for every i.
    firstPath.append(paths.size());
    const QList<qint64> sizes = diskUsageBytesOfEach(paths);
    qint64 total = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // The entries arrive with sizeBytes 0 from identifiedEntries(), so adding to it yields the
        // entry's own size plus that of its record.
        for (qsizetype p = firstPath[i]; p < firstPath[i + 1]; ++p)
            entries[i].sizeBytes += sizes[p];
        total += entries[i].sizeBytes;
    }
    if (total <= 0)
        return std::nullopt;
    // `entries` is moved into the action here, so the total has to be complete by now and the list
    // must not be used afterwards.
    return CleanupItem{
        folder, folder, folder, total, CleanupActions::EmptyTrashDirect{layout, std::move(entries)},
        true};
}

QList<CleanupItem> ScanHelpers::trashFolders() {
    const Platform &platform = Platform::current();
    return trashFolders(platform.homeTrashDirectory(), platform.homeTrashLayout(),
                        QStringLiteral("/Volumes"));
}

QList<CleanupItem> ScanHelpers::trashFolders(const QString &homeTrash, TrashLayout homeLayout,
                                             const QString &volumesFolder) {
    // The whole ".Trashes" folder of a volume is one item. A volume entry
    // that is a link (the start-up disk is one) counts only when its Trash
    // still lies under the volumes folder once the link is followed.
    QList<CleanupItem> items;
    // Adds nothing when the folder is absent or when trashFolderItem() finds nothing to free, so
    // no caller has to test for either case.
    auto add = [&items](const QString &candidate, TrashLayout layout) {
        if (!fileExists(candidate))
            return;
        if (std::optional<CleanupItem> item = trashFolderItem(candidate, layout))
            items.append(std::move(*item));
    };
    // The home Trash goes first and skips the containment test, which concerns only folders found
    // through the volumes folder.
    add(homeTrash, homeLayout);
    for (const QString &volume : ScanListing::entryNames(volumesFolder)) {
        const QString candidate = joinPath(volumesFolder, volume) + QStringLiteral("/.Trashes");
        if (ScanListing::staysInside(candidate, volumesFolder))
            add(candidate, TrashLayout::Flat);
    }
    return items;
}

QList<CleanupItem> ScanHelpers::userLogs(const QString &home) {
    // The slash is part of the tested ending, so only a child named exactly DiagnosticReports is
    // left out; one named OldDiagnosticReports stays.
    const QList<Candidate> candidates = childCandidates(
        home + QStringLiteral("/Library/Logs"), lastPathComponent,
        [](const QString &path) { return path.endsWith(QLatin1String("/DiagnosticReports")); });
    return sortedBySize(measuredItems(candidates, CleanupActions::Trash{}));
}

QStringList ScanHelpers::developerToolFolders(const QString &home) {
    return {home + QStringLiteral("/.npm"), home + QStringLiteral("/.cache"),
            home + QStringLiteral("/.cargo/registry/cache"),
            home + QStringLiteral("/go/pkg/mod/cache/download"),
            home + QStringLiteral("/.gradle/caches")};
}

QList<CleanupItem> ScanHelpers::developerToolCaches(const QString &home) {
    // The trailing slash keeps a sibling with a longer name from matching. With the home
    // /Users/me, "/Users/me/.npm/x" is shown as "~/.npm/x", while "/Users/me2/x" is left as it is.
    const QString homePrefix = home + QLatin1Char('/');
    const auto shownWithTilde = [&homePrefix](const QString &path) {
        // Only the leading home folder is abbreviated; the same text further
        // along the path is part of a name.
        return path.startsWith(homePrefix) ? QStringLiteral("~/") + path.mid(homePrefix.size())
                                           : path;
    };
    QList<Candidate> candidates;
    for (const QString &folder : developerToolFolders(home)) {
        if (fileExists(folder))
            candidates += childCandidates(folder, shownWithTilde);
    }
    return sortedBySize(measuredItems(candidates, CleanupActions::Trash{}));
}

// The order matters to photosPreviewCaches(), which lists what "caches" holds before what
// "proxies" holds.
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

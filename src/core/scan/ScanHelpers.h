#pragma once

#include "core/model/CleanupItem.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The scan routines behind the catalogue's entries.
//
// Every routine is synchronous and may block for a long time: candidates are
// measured in the process by the platform's disk-usage code (DiskUsage.h,
// which falls back to the du tool only for a tree it cannot walk), and some
// routines run system tools (always the paths in
// Platform::current().tools()). None reports an error: a location
// that is missing or unreadable, a candidate that cannot be measured (size
// 0) and a tool that fails or prints something unexpected all contribute no
// items. Callable from any thread; the scan orchestration runs them on its
// worker.
//
// Listed candidates go through ScanListing: names that a QString cannot hold
// unchanged, and candidates that lead out of the folder they were found in
// through a symbolic link, are never offered, since neither could be removed
// at the path shown.
namespace ScanHelpers {

// A path a routine offers, with the name it is shown by.
struct Candidate {
    QString path;
    QString displayName;
};

// One item per candidate that measures more than 0, in candidate order, with
// id and path the candidate's path. The candidates are measured side by
// side, each exactly as on its own.
QList<CleanupItem> measuredItems(const QList<Candidate> &candidates, const CleanupAction &action);

// Largest sizeBytes first; items of equal size keep their relative order.
QList<CleanupItem> sortedBySize(QList<CleanupItem> items);

// One item per child of `folder` (files and folders alike, ".DS_Store"
// aside) that measures more than 0: id and path the child's full path,
// display name its last component, the given action. In size order.
QList<CleanupItem> itemsFromChildren(const QString &folder, const CleanupAction &action);

// The caches folder of every sandboxed app container in H/Library/Containers
// that measures more than 0, named after the container. In size order.
QList<CleanupItem> sandboxedAppCaches();

// The version folders of the four device-support folders under
// H/Library/Developer/Xcode, in size order over all four.
QList<CleanupItem> deviceSupportItems();

// Every device backup folder in H/Library/Application Support/MobileSync/Backup,
// labelled from its Info.plist (see BackupInfo). In size order.
QList<CleanupItem> backupItems();

// The item that empties the Trash folder `folder`, kept as `layout` says:
// its action records every entry the folder holds now (on a freedesktop
// Trash, those of "files/"; ".DS_Store" aside), raw name, device, inode and
// measured size (with its record), so that emptying removes exactly these
// and nothing that arrives later. id, display name and path are `folder`;
// the size is the sum of the entries' sizes, which is what emptying frees.
// Nothing when the folder holds no entry (a Trash that has only its own
// empty folders is empty) or its entries measure 0. An entry whose name is
// not valid UTF-8 is recorded (and emptied) but cannot be measured by path
// and counts 0. Any catalogue's Trash entry may use it for any Trash folder.
std::optional<CleanupItem> trashFolderItem(const QString &folder, TrashLayout layout);

// The home Trash folder (the platform's, in its layout), then the
// ".Trashes" folder of every mounted volume in listing order (flat), each as
// trashFolderItem() makes it. Not sorted.
QList<CleanupItem> trashFolders();
// The same with the locations given; the routine above passes the
// platform's home Trash and its layout, and "/Volumes".
QList<CleanupItem> trashFolders(const QString &homeTrash, TrashLayout homeLayout,
                                const QString &volumesFolder);

// The children of `home`/Library/Logs except the DiagnosticReports folder,
// which has an entry of its own. In size order.
QList<CleanupItem> userLogs(const QString &home);

// The five package-manager cache folders under `home`, in catalogue order.
QStringList developerToolFolders(const QString &home);
// The children of every existing developer-tool folder, shown with "~" in
// place of the home folder. The folders themselves are the entry's allowed
// roots, which are never removable as a whole, so what they hold is offered
// instead. In size order over all five.
QList<CleanupItem> developerToolCaches(const QString &home);

// The two regenerable folders inside the Photos library under `home`.
QStringList photosCacheFolders(const QString &home);
// The children of the first folder in size order, then those of the second.
QList<CleanupItem> photosPreviewCaches(const QString &home);

// One item per Time Machine local snapshot that `tmutil listlocalsnapshots /`
// lists with a date, in output order.
QList<CleanupItem> timeMachineSnapshots();

// At most one item standing for every simulator device that
// `xcrun simctl list devices unavailable` marks unavailable.
QList<CleanupItem> unavailableSimulators();

// The readers of the tools' output behind the routines above. Pure functions
// of the decoded standard output (anything the tools print, garbled or not),
// so they are unit-tested and fuzzed on their own.
//
// The snapshot items of `tmutil listlocalsnapshots /` output, in output order.
QList<CleanupItem> parseSnapshotListing(const QString &output);
// The number of lines of `xcrun simctl list devices unavailable` output that
// mark a device unavailable.
qsizetype parseUnavailableDeviceCount(const QString &output);
// Devices per runtime identifier from `simctl list devices -j` output; empty
// unless the listing has exactly the expected shape.
QHash<QString, qsizetype> parseDeviceCounts(const QString &output);
// The runtime items of `simctl runtime list -j` output, labelled with
// `deviceCounts`, in size order; entries with a missing or mistyped member
// are skipped, and output of another shape gives nothing.
QList<CleanupItem> parseRuntimeListing(const QString &output,
                                       const QHash<QString, qsizetype> &deviceCounts);

// The simulator-control tool of an installed Xcode, found through
// `xcrun --find simctl` or else a metadata search for Xcode; nothing when
// neither finds an existing file.
std::optional<QString> resolveSimctlPath();

// The installed simulator runtimes as the simulator-control tool reports
// them, or, without the tool, the runtime volume folders in
// /Library/Developer/CoreSimulator/Volumes shown as not removable.
QList<CleanupItem> simulatorPlatformRuntimeVolumes();
// The same with the folder used when no tool is found given.
QList<CleanupItem> simulatorPlatformRuntimeVolumes(const QString &fallbackVolumesFolder);

} // namespace ScanHelpers

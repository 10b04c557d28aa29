#pragma once

#include "core/model/CleanupItem.h"
#include "core/scan/LinuxLocations.h"

#include <QList>
#include <QString>
#include <QStringList>

// The scan routines of the Linux catalogue. Like ScanHelpers: synchronous,
// callable from any thread, no errors reported (a missing or unreadable
// place, a failing or garbled tool all give no items), tools always the paths
// in Platform::current().tools(), run with constant argument lists.
//
// Two rules hold for every item found here besides those of ScanHelpers: a
// candidate that holds no files at all (only empty folders) is never
// offered, whatever its folders' own blocks measure; and every item removed
// by path lies strictly inside one of the roots its entry declares (the
// *Roots functions below), so the cleaner's path gate admits it.
namespace LinuxScanners {

// The folders of other entries inside the cache home, which "App Caches"
// leaves to them.
QStringList namesOwnedElsewhereInCacheHome();

// Children of the cache home, except those of namesOwnedElsewhereInCacheHome().
QList<CleanupItem> appCaches(const LinuxLocations &locations);

// Children of the cache home's "thumbnails" folder.
QList<CleanupItem> thumbnails(const LinuxLocations &locations);

// The profile folders of every Firefox (plain, snap and Flatpak) and
// Chromium-family browser; a profile's cache folders lie inside one of them.
QStringList browserCacheRoots(const LinuxLocations &locations);
// Each profile's "cache2" (Firefox) or "Cache" and "Code Cache" (Chromium,
// Chrome, Brave, Edge, Vivaldi) folder.
QList<CleanupItem> browserCaches(const LinuxLocations &locations);

// The folders that hold the developer tools' caches.
QStringList developerToolRoots(const LinuxLocations &locations);
// npm, pip, Yarn, pnpm, Cargo, Go (modules and builds), Gradle, Maven,
// ccache and JetBrains caches, shown with "~" for the home folder.
QList<CleanupItem> developerToolCaches(const LinuxLocations &locations);

QStringList crashReportRoots(const LinuxLocations &locations);
// The user's own crash reports (regular files they own in the crash folder,
// moved to the Trash) and the stored core dumps of their processes (named
// with their user id; the system owns them, so they are deleted as
// administrator).
QList<CleanupItem> crashReports(const LinuxLocations &locations);

QStringList logRoots(const LinuxLocations &locations);
// Rotated logs: the desktop session's own (Xorg's ".old" logs in the data
// home, moved to the Trash) and the system's (regular files three levels
// deep at most in the system log folder, the journal's folder aside, deleted
// as administrator). Never a log that is still being written.
QList<CleanupItem> logs(const LinuxLocations &locations);

// The temporary folder and the shared one, each only when it is a real
// temporary folder: a sticky folder everyone may write to, or a folder of
// the user's own that nobody else may write to; never the home, a folder
// that holds it, a folder of the user's documents or one holding or inside
// one; inside the home only a folder named as temporary ("tmp", "temp").
// Normalised, without repeats.
QStringList trustedTemporaryFolders(const LinuxLocations &locations);
// The user's own entries in the trusted temporary folders, except sockets,
// FIFOs, devices, the desktop session's folders, folders holding a socket or
// FIFO, and entries a process of the user has open (or works in).
QList<CleanupItem> temporaryFiles(const LinuxLocations &locations);

// The paths that the user's processes listed in `processFolder` have open or
// work in, as the kernel reports them.
QStringList pathsInUse(const QString &processFolder);

// This user's trash folders that hold any file (the home trash, then those
// at the top of other mounted file systems, as FreedesktopTrash finds them),
// each emptied in place as one item. Shown with "~" for the home. Not
// sorted: the home trash comes first.
QList<CleanupItem> trashFolders(const LinuxLocations &locations);

// One item for every archived journal file in the journal folder and its
// machine folders, measured from the files, removed by the journal's vacuum.
QList<CleanupItem> systemJournal(const LinuxLocations &locations);

// One item per package manager present (its tool exists) whose cache holds
// downloaded packages: apt's archives, dnf's packages, pacman's packages of
// versions that are not installed (pacman keeps the installed ones). The size is that of
// everything the manager's clean command removes, measured from the files.
QList<CleanupItem> packageCache(const LinuxLocations &locations);

// One item per disabled revision that `snap list --all` lists, sized from
// its ".snap" file; revisions whose file is missing are not offered.
QList<CleanupItem> snapRevisions(const LinuxLocations &locations);

// One item per installed Flatpak runtime (and locale, debug or other
// extension) of the user's and the system-wide installation that no app
// needs, as LinuxToolOutput::unusedFlatpakRuntimes decides from `flatpak
// list`, `flatpak pin` and the refs' metadata files; sized from the
// runtime's folder in its installation, removed with `flatpak uninstall`
// (the system-wide ones as administrator). Nothing when any of these runs
// fails.
QList<CleanupItem> unusedFlatpakRuntimes(const LinuxLocations &locations);

// The reclaimable build cache, unused images and stopped containers that
// `docker system df` reports, with Docker's own figures.
QList<CleanupItem> dockerData();

} // namespace LinuxScanners

/*
 * Builds the list of things the app offers to clean on a Mac, each entry pairing the text shown to
 * the user with a risk tier, the folders it may touch and a routine that finds its items. The
 * folder paths are put together once, while the catalogue is built, but the scan routines are only
 * stored here and look at the disk when someone calls them later. Simple entries share one helper
 * that lists a folder's children for the Trash; the others hand over to ScanHelpers. Since the
 * routines outlive the function that makes them, each carries its own copy of any path it needs.
 */
#include "core/scan/CategoryDefinitions.h"

#include "core/scan/ScanHelpers.h"
#include "platform/Platform.h"

namespace {

// The scan of an entry whose items are the children of one folder, moved to
// the Trash.
CleanupCategory::ScanRoutine childrenOf(const QString &folder) {
    // The capture is by value because callers pass a temporary such as home + "/Library/Caches",
    // which is gone once the entry has been built; a captured reference would dangle by the time
    // the scan runs. The folder is listed on each call of the routine, so a scan sees what is
    // there at that moment and not what was there at start-up. The action is fixed to Trash, so a
    // folder that needs another way of deleting can't use this helper.
    return [folder] { return ScanHelpers::itemsFromChildren(folder, CleanupActions::Trash{}); };
}

} // namespace

// The Mac catalogue: the seventeen entries, in the order the results list
// shows them.
std::vector<std::unique_ptr<CleanupCategory>> CategoryDefinitions::forMac() {
    // Used only while the entries are built. No scan routine captures this reference; the one that
    // needs the platform later asks for it again.
    const Platform &platform = Platform::current();
    // The paths below are made by appending text that starts with a slash, so this is expected
    // without one at its end: "/Users/me" gives "/Users/me/Library/Caches", while "/Users/me/"
    // would give a doubled slash. Routines that need it later copy it, as this local ends with the
    // function.
    const QString home = platform.homeDirectory();
    // Serves only as the allowed root of the temporary files entry; that entry's scan looks the
    // folder up for itself.
    const QString temp = platform.temporaryDirectory();

    // The vector owns the entries through unique_ptr, which can't be copied. That is why they are
    // pushed one by one as temporaries and moved in: a braced initializer list would have to copy
    // them.
    std::vector<std::unique_ptr<CleanupCategory>> catalogue;
    // Matches the number of push_back calls below, so the vector never reallocates while it is
    // filled. It sets capacity and not size, so a wrong number would cost a reallocation or some
    // spare room but would not add or drop an entry. Keep it in step when an entry is added or
    // removed.
    catalogue.reserve(17);

    // Designated initializers must follow the order in which Definition declares its members, so a
    // field moved out of place in any entry stops the build. The folder is spelled out twice, once
    // as the allowed root and once for the scan; nothing ties the two together, so change both at
    // once, here and in the other entries built with childrenOf.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("user-caches"),
        .name = QStringLiteral("App & User Caches"),
        .icon = QStringLiteral("internaldrive"),
        .tier = RiskTier::Safe,
        .shortDescription = QStringLiteral("Temporary files apps store to speed themselves up."),
        .whatItIs = QStringLiteral(
            "Every app on your Mac (browsers, Slack, Spotify, Xcode, etc.) is allowed to stash "
            "temporary files here to make itself load faster. None of it is anything you created."),
        .whyThisTier =
            QStringLiteral("macOS and every app expect this folder to be wiped at any time — they "
                           "check for missing files and just rebuild them."),
        .ifYouDeleteIt = QStringLiteral(
            "Nothing is lost. A few apps may feel slightly slower the very next time "
            "you open them while they rebuild their cache, then it's back to normal."),
        .allowedRoots = QStringList{home + QStringLiteral("/Library/Caches")},
        .scan = childrenOf(home + QStringLiteral("/Library/Caches"))}));

    // The root is the whole Containers folder because each app's caches sit at a path of their own
    // beneath it. The root therefore doesn't express the promise that only cache folders are
    // touched; that rests on what sandboxedAppCaches returns. The function is stored directly and
    // takes no arguments, so it gets no home folder from here. The Docker entry's folder also lies
    // below this root.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("sandboxed-caches"),
        .name = QStringLiteral("Sandboxed App Caches"),
        .icon = QStringLiteral("shippingbox"),
        .tier = RiskTier::Safe,
        .shortDescription = QStringLiteral(
            "Same idea as app caches, but for modern 'sandboxed' apps (Mail, Photos, "
            "App Store, etc.)."),
        .whatItIs = QStringLiteral(
            "Newer macOS apps run in their own sandboxed folder under ~/Library/Containers. Each "
            "keeps its own Caches folder there, separate from the main Caches folder above."),
        .whyThisTier = QStringLiteral(
            "These are the exact same kind of disposable cache data as regular app caches — just "
            "stored in a different location because of how sandboxing works."),
        .ifYouDeleteIt =
            QStringLiteral("Nothing is lost. Only cache folders are touched — your Mail messages, "
                           "Photos library, and app data are in separate, untouched folders."),
        .allowedRoots = QStringList{home + QStringLiteral("/Library/Containers")},
        .scan = &ScanHelpers::sandboxedAppCaches}));

    // The lambda copies home so that userLogs still has a valid path when the scan runs after this
    // function has returned. The root also contains DiagnosticReports, which the next entry lists
    // as its own category, so bear that overlap in mind when changing what userLogs returns: an
    // item given by both would appear under two headings.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("user-logs"),
        .name = QStringLiteral("App & System Logs"),
        .icon = QStringLiteral("doc.text"),
        .tier = RiskTier::Safe,
        .shortDescription = QStringLiteral("Text log files apps write for debugging purposes."),
        .whatItIs = QStringLiteral(
            "Diagnostic text logs that apps and macOS write as they run, meant to help "
            "developers debug problems. You almost certainly never open these."),
        .whyThisTier = QStringLiteral(
            "Logs are write-only diagnostic history. Removing old ones has no effect on "
            "how anything runs."),
        .ifYouDeleteIt = QStringLiteral(
            "Nothing functional changes. If you're actively debugging a specific issue with Apple "
            "or a developer, they may ask you not to clear logs until it's resolved."),
        .allowedRoots = QStringList{home + QStringLiteral("/Library/Logs")},
        .scan = [home] { return ScanHelpers::userLogs(home); }}));

    // A subfolder of the logs root above, kept as a separate entry with its own explanation. Its
    // root is the narrower path, so it doesn't extend to the other logs.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("diagnostic-reports"),
        .name = QStringLiteral("Crash & Diagnostic Reports"),
        .icon = QStringLiteral("exclamationmark.triangle"),
        .tier = RiskTier::Safe,
        .shortDescription =
            QStringLiteral("Saved crash reports from apps that have quit unexpectedly."),
        .whatItIs =
            QStringLiteral("Whenever an app crashes, macOS saves a detailed report about what went "
                           "wrong. These pile up over months or years."),
        .whyThisTier =
            QStringLiteral("These are historical records only — nothing reads them after the fact "
                           "unless you go looking, e.g. to send one to a developer."),
        .ifYouDeleteIt =
            QStringLiteral("Nothing is lost except the ability to look back at exactly why a past "
                           "crash happened."),
        .allowedRoots = QStringList{home + QStringLiteral("/Library/Logs/DiagnosticReports")},
        .scan = childrenOf(home + QStringLiteral("/Library/Logs/DiagnosticReports"))}));

    // The only entry whose allowed root comes from the platform's temporary folder and not from
    // the home folder or a fixed path. On macOS that folder is specific to the user and has no
    // fixed name, so it can't be written out here.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("temp-files"),
        .name = QStringLiteral("Temporary Files"),
        .icon = QStringLiteral("clock.arrow.circlepath"),
        .tier = RiskTier::Safe,
        .shortDescription = QStringLiteral(
            "Short-lived scratch files apps create while working, then usually forget to delete."),
        .whatItIs = QStringLiteral(
            "macOS gives every app a scratch folder (your \"TMPDIR\") for files it only "
            "needs for a few minutes — exported PDFs mid-save, install packages being "
            "unzipped, and similar."),
        .whyThisTier =
            QStringLiteral("By definition these files are meant to be temporary. macOS itself "
                           "periodically clears old ones."),
        .ifYouDeleteIt = QStringLiteral(
            "Nothing is lost. If an app has a file open here right this second, it's "
            "simply skipped and left alone."),
        .allowedRoots = QStringList{temp},
        .scan = [] {
            // Asks the platform again at scan time and so captures nothing, whereas the allowed
            // root above was fixed when the catalogue was built. Root and items agree as long as
            // temporaryDirectory gives the same answer both times.
            return ScanHelpers::itemsFromChildren(Platform::current().temporaryDirectory(),
                                                  CleanupActions::Trash{});
        }}));

    // These caches are spread over several folders, so the root list comes from a helper and not
    // from a single path. developerToolFolders runs right here, during the build of the catalogue,
    // while developerToolCaches waits for the scan. Both get the same home; a tool added to one
    // has to be covered by the other, or its items would lie outside the allowed roots.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("dev-tool-caches"),
        .name = QStringLiteral("Developer Tool Caches"),
        .icon = QStringLiteral("hammer"),
        .tier = RiskTier::Safe,
        .shortDescription =
            QStringLiteral("Package-manager download caches (npm, pip, cargo, Go, Gradle, etc.)."),
        .whatItIs = QStringLiteral(
            "Command-line developer tools cache downloaded packages here so they don't "
            "re-download them every time. Only relevant if you write code."),
        .whyThisTier = QStringLiteral(
            "Every one of these tools re-downloads a package automatically the moment "
            "it can't find it in cache — that's their whole design."),
        .ifYouDeleteIt =
            QStringLiteral("Nothing is lost. Your next build or install may take longer the first "
                           "time, since packages re-download."),
        .allowedRoots = ScanHelpers::developerToolFolders(home),
        .scan = [home] { return ScanHelpers::developerToolCaches(home); }}));

    // Xcode keeps a subfolder for each project here, so listing the children lets the user pick
    // single projects instead of clearing everything. The folder also lies below the wider root of
    // the device support entry.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("xcode-derived-data"),
        .name = QStringLiteral("Xcode Derived Data"),
        .icon = QStringLiteral("wrench.and.screwdriver"),
        .tier = RiskTier::Safe,
        .shortDescription = QStringLiteral(
            "Xcode's build cache — intermediate build files for every project you've opened."),
        .whatItIs = QStringLiteral(
            "Every time you build a project in Xcode, it stores compiled object files here to "
            "speed up the next build. It has nothing to do with your actual source code."),
        .whyThisTier =
            QStringLiteral("Xcode fully regenerates this the next time you build. Many developers "
                           "clear it routinely to fix weird build glitches."),
        .ifYouDeleteIt = QStringLiteral(
            "Nothing is lost. Your next build of each project will simply take longer, "
            "as a full rebuild instead of an incremental one."),
        .allowedRoots = QStringList{home + QStringLiteral("/Library/Developer/Xcode/DerivedData")},
        .scan = childrenOf(home + QStringLiteral("/Library/Developer/Xcode/DerivedData"))}));

    // Limited to the Caches subfolder of CoreSimulator, which leaves the simulator devices next to
    // it out of reach of this entry. The unavailable simulators entry further down takes the whole
    // of CoreSimulator as its root.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("simulator-caches"),
        .name = QStringLiteral("Xcode Simulator Caches"),
        .icon = QStringLiteral("iphone"),
        .tier = RiskTier::Safe,
        .shortDescription = QStringLiteral("Cache files used by the iOS/watchOS Simulator app."),
        .whatItIs = QStringLiteral(
            "The Simulator app (for testing iPhone/iPad apps on your Mac) keeps its own "
            "cache folder, separate from the simulator devices themselves."),
        .whyThisTier = QStringLiteral(
            "Purely a speed cache for the Simulator app; it gets rebuilt automatically."),
        .ifYouDeleteIt = QStringLiteral(
            "Nothing is lost. The Simulator may take a little longer to boot a device "
            "the next time."),
        .allowedRoots =
            QStringList{home + QStringLiteral("/Library/Developer/CoreSimulator/Caches")},
        .scan = childrenOf(home + QStringLiteral("/Library/Developer/CoreSimulator/Caches"))}));

    // Two roots are needed because the home disk's trash lies in the home folder, while other
    // disks are mounted under /Volumes and hold their own. The second root is far wider than any
    // trash, so picking out only trash folders is up to trashFolders. The cast selects the
    // overload that takes no arguments: the bare address of an overloaded function gives the
    // compiler no single type to store. Though the tier is Safe, deletion here is final, and the
    // text has to keep saying so.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("trash-folders"),
        .name = QStringLiteral("Items Already in Your Trash"),
        .icon = QStringLiteral("trash"),
        .tier = RiskTier::Safe,
        .shortDescription =
            QStringLiteral("Files you already deleted, sitting in Trash across your drives."),
        .whatItIs = QStringLiteral(
            "Every disk (your main drive, and any external drive you've used) keeps its "
            "own Trash. Finder only shows you one merged view of all of them."),
        .whyThisTier = QStringLiteral(
            "You already chose to delete these — this just finishes the job you started."),
        .ifYouDeleteIt = QStringLiteral(
            "This one is different from the rest: emptying an already-selected Trash "
            "folder is permanent and immediate, exactly like Finder's \"Empty Trash\". "
            "It does not go through Trash again."),
        .allowedRoots = QStringList{platform.homeTrashDirectory(), QStringLiteral("/Volumes")},
        .scan = static_cast<QList<CleanupItem> (*)()>(&ScanHelpers::trashFolders)}));

    // The path starts at the root of the disk, without home in front: /Library/Caches is shared by
    // all accounts, while the first entry covers the caches of one user.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("system-caches-admin"),
        .name = QStringLiteral("System-wide Caches (needs admin password)"),
        .icon = QStringLiteral("lock.shield"),
        .tier = RiskTier::Safe,
        .shortDescription = QStringLiteral(
            "The same kind of disposable app caches as above, but the system-wide copy "
            "used by all user accounts."),
        .whatItIs =
            QStringLiteral("Just like ~/Library/Caches, but the shared, system-wide version at "
                           "/Library/Caches, owned by the system rather than your user account."),
        .whyThisTier = QStringLiteral(
            "Functionally identical to your personal app caches — just needs your admin "
            "password because it's owned by the system, not you."),
        .ifYouDeleteIt = QStringLiteral(
            "Nothing is lost, same as your personal caches. macOS asks for your "
            "password, and this is deleted immediately and permanently (not moved to "
            "Trash) because system-owned files can't be trashed."),
        .allowedRoots = QStringList{QStringLiteral("/Library/Caches")},
        .scan = [] {
            // Written out instead of using childrenOf, because that helper always attaches the
            // Trash action and these items need the administrator one. The description above
            // promises a password prompt and immediate, permanent removal, so action and text must
            // change together. The path is a literal, so there is nothing to capture.
            return ScanHelpers::itemsFromChildren(QStringLiteral("/Library/Caches"),
                                                  CleanupActions::AdminPermanentDelete{});
        }}));

    // The first entry above the Safe tier. Its root spans all of CoreSimulator, including devices
    // that are still usable and the caches offered separately above, so the limit to unavailable
    // devices comes from unavailableSimulators alone. According to the text, removal goes through
    // Apple's own command and not through deleting files.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("unavailable-simulators"),
        .name = QStringLiteral("Unavailable Simulator Devices"),
        .icon = QStringLiteral("iphone.slash"),
        .tier = RiskTier::Caution,
        .shortDescription = QStringLiteral(
            "Leftover data for simulator devices whose iOS/watchOS version no longer exists."),
        .whatItIs = QStringLiteral(
            "When Xcode updates and drops support for an old simulator runtime (say, "
            "iOS 15), the simulator devices you'd created for it become \"unavailable\" "
            "but their data sticks around."),
        .whyThisTier = QStringLiteral(
            "Removed using Apple's own official cleanup command, not raw file deletion "
            "— very safe — but it's still deleting simulator device state, so it's one "
            "small step up from a pure cache."),
        .ifYouDeleteIt = QStringLiteral(
            "You lose any custom simulator state (installed test apps, simulated data) "
            "for those old, no-longer-usable devices. You can always create fresh "
            "simulator devices at any time."),
        .allowedRoots = QStringList{home + QStringLiteral("/Library/Developer/CoreSimulator")},
        .scan = &ScanHelpers::unavailableSimulators}));

    // Xcode keeps these files in sibling folders, one per platform, such as "iOS DeviceSupport"
    // and "watchOS DeviceSupport", so the root is their common parent. That parent also holds
    // DerivedData and other Xcode data, which means deviceSupportItems must return nothing but
    // support folders.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("device-support"),
        .name = QStringLiteral("Old iOS/watchOS Device Support Files"),
        .icon = QStringLiteral("cable.connector"),
        .tier = RiskTier::Caution,
        .shortDescription = QStringLiteral(
            "Symbol files Xcode downloads so it can debug a physical iPhone/Apple Watch."),
        .whatItIs = QStringLiteral(
            "To let you debug your app running on a real device, Xcode downloads a support package "
            "matching that exact OS version. These pile up as your devices update over the years."),
        .whyThisTier = QStringLiteral(
            "Fully redownloaded by Xcode automatically — but only when you next plug in "
            "a matching device, which requires a network connection at that moment."),
        .ifYouDeleteIt =
            QStringLiteral("The next time you plug in a device running an OS version you deleted "
                           "support for, Xcode will need to re-download a support package (a few "
                           "hundred MB) before it can debug on that device."),
        .allowedRoots = QStringList{home + QStringLiteral("/Library/Developer/Xcode")},
        .scan = &ScanHelpers::deviceSupportItems}));

    // No allowedRoots is given, so the field keeps its default. Local snapshots belong to the
    // volume as a whole and are not files in a folder, so there is no path to name as a root.
    // Removal can't be undone, which the text states because the tier alone doesn't tell the user.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("tm-snapshots"),
        .name = QStringLiteral("Time Machine Local Snapshots"),
        .icon = QStringLiteral("clock.arrow.2.circlepath"),
        .tier = RiskTier::Caution,
        .shortDescription = QStringLiteral(
            "Hourly local backups Time Machine keeps on this Mac's own disk while your "
            "backup drive isn't connected."),
        .whatItIs = QStringLiteral(
            "Time Machine takes local, on-disk snapshots so it can catch up once your "
            "real backup drive (external disk or Time Capsule) is reconnected. These "
            "are not themselves your backup."),
        .whyThisTier = QStringLiteral(
            "Safe as long as you have a real Time Machine backup drive (or another backup) "
            "elsewhere — these local snapshots are a convenience, not your only copy."),
        .ifYouDeleteIt =
            QStringLiteral("You lose the ability to restore to those specific in-between hourly "
                           "moments until your backup drive reconnects and Time Machine catches up "
                           "again. Your actual external Time Machine backups are untouched. This "
                           "action cannot be undone (it does not go through Trash)."),
        .scan = &ScanHelpers::timeMachineSnapshots}));

    // Root and scan concern one folder, yet this doesn't use childrenOf. Backup folders are named
    // after device identifiers, which mean little to a reader, and the text asks the user to check
    // the device name and date of each item. backupItems has to supply those details, so replacing
    // it with a plain listing would break that instruction.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("iphone-backups"),
        .name = QStringLiteral("iPhone / iPad Backups"),
        .icon = QStringLiteral("iphone.gen3"),
        .tier = RiskTier::Caution,
        .shortDescription =
            QStringLiteral("Full local backups of an iPhone or iPad made via Finder/iTunes."),
        .whatItIs = QStringLiteral(
            "When you back up your iPhone or iPad to your Mac (instead of iCloud), the "
            "entire backup — photos, messages, app data, everything — is stored here."),
        .whyThisTier = QStringLiteral(
            "Deleting one only matters if it's a backup you still need. An old backup of a phone "
            "you no longer own, or one you've since re-backed-up, is safe to remove."),
        .ifYouDeleteIt =
            QStringLiteral("That backup is gone. If it's your only backup of that device and you "
                           "needed to restore it later, you would not be able to. Check the device "
                           "name and date shown for each one before selecting it."),
        .allowedRoots =
            QStringList{home + QStringLiteral("/Library/Application Support/MobileSync/Backup")},
        .scan = &ScanHelpers::backupItems}));

    // As with the developer tools, the roots are worked out now and the items at scan time, both
    // from the same home. The roots come from photosCacheFolders and not from the Pictures folder
    // or the library package as a whole; widening them would bring the originals, which the text
    // says are never touched, within the allowed area.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("photos-caches"),
        .name = QStringLiteral("Photos App Preview Cache"),
        .icon = QStringLiteral("photo.stack"),
        .tier = RiskTier::Advanced,
        .shortDescription =
            QStringLiteral("Regeneratable thumbnail/preview cache inside your Photos Library — NOT "
                           "your actual photos."),
        .whatItIs = QStringLiteral(
            "Inside your Photos Library package, macOS keeps a cache of resized preview "
            "images so Photos scrolls smoothly. Your actual original photos live in a "
            "completely separate part of the library that this never touches."),
        .whyThisTier =
            QStringLiteral("This is the one category where we're reaching inside a library package "
                           "most people never look inside — so even though only cache folders are "
                           "targeted, we want you to consciously opt in."),
        .ifYouDeleteIt = QStringLiteral(
            "Photos will feel slower and show blurry thumbnails for a while as it "
            "regenerates previews. If you use \"Optimize Mac Storage\" for iCloud "
            "Photos, some previews may need to re-download from iCloud, which can take "
            "time and use bandwidth. Your original photos are never touched."),
        .allowedRoots = ScanHelpers::photosCacheFolders(home),
        .scan = [home] { return ScanHelpers::photosPreviewCaches(home); }}));

    // A Caution entry placed between two Advanced ones, so the catalogue isn't sorted by tier:
    // code that wants the entries of one tier must check each entry's tier and not rely on
    // position. Like the snapshots it names no roots, since the text says a plain file delete
    // can't touch these disks and removal goes through simctl. The cast again picks the overload
    // without arguments.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("simulator-platform-runtimes"),
        .name = QStringLiteral("Xcode Simulator Platform Runtimes"),
        .icon = QStringLiteral("externaldrive.badge.exclamationmark"),
        .tier = RiskTier::Caution,
        .shortDescription = QStringLiteral(
            "Whole virtual disks — one per OS (iOS/watchOS/tvOS/visionOS) — that Xcode "
            "uses to run simulators. Often the single biggest thing in System Data, but "
            "not automatically \"junk.\""),
        .whatItIs = QStringLiteral(
            "To let developers test apps on virtual iPhones, Apple Watches, Apple TVs, and Vision "
            "Pros, Xcode installs each OS version as its own separate mini disk (visible in Disk "
            "Utility). Each item below tells you whether it's actually tied to simulator devices "
            "you've created, so you're not guessing."),
        .whyThisTier = QStringLiteral(
            "These live in a signed, protected storage area Apple's own tools manage — a plain "
            "file delete can't touch them, and even the disk-partition-level tool (diskutil) is "
            "refused for the same reason. This app removes them the correct way, using Xcode's own "
            "\"simctl runtime delete\" command, the same mechanism Xcode itself uses. More "
            "importantly, unlike everything else in this app, these are often genuinely in active "
            "use for real development work, not disposable cache — only select a platform you're "
            "sure you don't need."),
        .ifYouDeleteIt = QStringLiteral(
            "This is permanent the moment you confirm — it does not go through the Trash. Xcode "
            "has to fully redownload that OS version (several GB) the next time you need it, and "
            "any simulator devices built on it (shown per item above) would need to be re-created. "
            "If an item says no Xcode was found on this Mac, we can only show it, not remove it — "
            "reinstalling Xcode (even temporarily) would let you remove it properly."),
        .scan =
            static_cast<QList<CleanupItem> (*)()>(&ScanHelpers::simulatorPlatformRuntimeVolumes)}));

    // Uses the same childrenOf helper as the plain caches, so the items carry the Trash action
    // although the contents may be irreplaceable; the Advanced tier and the text carry the
    // warning. Disk images moved to the Trash go on taking up space until it is emptied. The
    // folder lies inside Containers, which the sandboxed caches entry has as its root.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("docker-vms"),
        .name = QStringLiteral("Docker Desktop VM Disk Images"),
        .icon = QStringLiteral("cube.box"),
        .tier = RiskTier::Advanced,
        .shortDescription = QStringLiteral(
            "Docker's entire virtual machine disk — every image, container, and volume "
            "you've pulled or built."),
        .whatItIs = QStringLiteral(
            "Docker Desktop runs a Linux virtual machine to run containers, and stores its entire "
            "virtual disk (all downloaded images, containers, and volumes) in one place here."),
        .whyThisTier = QStringLiteral(
            "This can contain real, hard-to-reproduce work: database volumes, custom-built images, "
            "container state. It is not just a cache in the usual sense."),
        .ifYouDeleteIt = QStringLiteral(
            "Every Docker image, container, and volume is gone — as if you'd freshly "
            "installed Docker. Consider running \"docker system prune\" from Docker "
            "Desktop first, which safely removes only unused data."),
        .allowedRoots =
            QStringList{home + QStringLiteral("/Library/Containers/com.docker.docker/Data/vms")},
        .scan =
            childrenOf(home + QStringLiteral("/Library/Containers/com.docker.docker/Data/vms"))}));

    // Returning the local by name moves it or builds it in place, which is required here because a
    // vector of unique_ptr can't be copied. The locals home and temp end at this point; the stored
    // routines stay valid because they hold copies of their paths or look them up afresh.
    return catalogue;
}

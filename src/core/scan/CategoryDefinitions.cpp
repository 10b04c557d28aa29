#include "core/scan/CategoryDefinitions.h"

#include "core/scan/ScanHelpers.h"
#include "platform/Platform.h"

namespace {

// The scan of an entry whose items are the children of one folder, moved to
// the Trash.
CleanupCategory::ScanRoutine childrenOf(const QString &folder) {
    return [folder] { return ScanHelpers::itemsFromChildren(folder, CleanupActions::Trash{}); };
}

} // namespace

std::vector<std::unique_ptr<CleanupCategory>> CategoryDefinitions::all() {
    return forKind(Platform::current().kind());
}

std::vector<std::unique_ptr<CleanupCategory>> CategoryDefinitions::forKind(PlatformKind kind) {
    switch (kind) {
    case PlatformKind::Mac:
        return forMac();
    case PlatformKind::Linux:
        break;
    }
    return forLinux(LinuxLocations::current());
}

std::vector<std::unique_ptr<CleanupCategory>> CategoryDefinitions::forMac() {
    const Platform &platform = Platform::current();
    const QString home = platform.homeDirectory();
    const QString temp = platform.temporaryDirectory();

    std::vector<std::unique_ptr<CleanupCategory>> catalogue;
    catalogue.reserve(17);

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("user-caches"), QStringLiteral("App & User Caches"),
        QStringLiteral("internaldrive"), RiskTier::Safe,
        QStringLiteral("Temporary files apps store to speed themselves up."),
        QStringLiteral(
            "Every app on your Mac (browsers, Slack, Spotify, Xcode, etc.) is allowed to stash "
            "temporary files here to make itself load faster. None of it is anything you created."),
        QStringLiteral("macOS and every app expect this folder to be wiped at any time — they "
                       "check for missing files and just rebuild them."),
        QStringLiteral("Nothing is lost. A few apps may feel slightly slower the very next time "
                       "you open them while they rebuild their cache, then it's back to normal."),
        QStringList{home + QStringLiteral("/Library/Caches")},
        childrenOf(home + QStringLiteral("/Library/Caches"))));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("sandboxed-caches"), QStringLiteral("Sandboxed App Caches"),
        QStringLiteral("shippingbox"), RiskTier::Safe,
        QStringLiteral("Same idea as app caches, but for modern 'sandboxed' apps (Mail, Photos, "
                       "App Store, etc.)."),
        QStringLiteral(
            "Newer macOS apps run in their own sandboxed folder under ~/Library/Containers. Each "
            "keeps its own Caches folder there, separate from the main Caches folder above."),
        QStringLiteral(
            "These are the exact same kind of disposable cache data as regular app caches — just "
            "stored in a different location because of how sandboxing works."),
        QStringLiteral("Nothing is lost. Only cache folders are touched — your Mail messages, "
                       "Photos library, and app data are in separate, untouched folders."),
        QStringList{home + QStringLiteral("/Library/Containers")},
        &ScanHelpers::sandboxedAppCaches));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("user-logs"), QStringLiteral("App & System Logs"),
        QStringLiteral("doc.text"), RiskTier::Safe,
        QStringLiteral("Text log files apps write for debugging purposes."),
        QStringLiteral("Diagnostic text logs that apps and macOS write as they run, meant to help "
                       "developers debug problems. You almost certainly never open these."),
        QStringLiteral("Logs are write-only diagnostic history. Removing old ones has no effect on "
                       "how anything runs."),
        QStringLiteral(
            "Nothing functional changes. If you're actively debugging a specific issue with Apple "
            "or a developer, they may ask you not to clear logs until it's resolved."),
        QStringList{home + QStringLiteral("/Library/Logs")},
        [home] { return ScanHelpers::userLogs(home); }));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("diagnostic-reports"), QStringLiteral("Crash & Diagnostic Reports"),
        QStringLiteral("exclamationmark.triangle"), RiskTier::Safe,
        QStringLiteral("Saved crash reports from apps that have quit unexpectedly."),
        QStringLiteral("Whenever an app crashes, macOS saves a detailed report about what went "
                       "wrong. These pile up over months or years."),
        QStringLiteral("These are historical records only — nothing reads them after the fact "
                       "unless you go looking, e.g. to send one to a developer."),
        QStringLiteral("Nothing is lost except the ability to look back at exactly why a past "
                       "crash happened."),
        QStringList{home + QStringLiteral("/Library/Logs/DiagnosticReports")},
        childrenOf(home + QStringLiteral("/Library/Logs/DiagnosticReports"))));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("temp-files"), QStringLiteral("Temporary Files"),
        QStringLiteral("clock.arrow.circlepath"), RiskTier::Safe,
        QStringLiteral(
            "Short-lived scratch files apps create while working, then usually forget to delete."),
        QStringLiteral("macOS gives every app a scratch folder (your \"TMPDIR\") for files it only "
                       "needs for a few minutes — exported PDFs mid-save, install packages being "
                       "unzipped, and similar."),
        QStringLiteral("By definition these files are meant to be temporary. macOS itself "
                       "periodically clears old ones."),
        QStringLiteral("Nothing is lost. If an app has a file open here right this second, it's "
                       "simply skipped and left alone."),
        QStringList{temp}, [] {
            return ScanHelpers::itemsFromChildren(Platform::current().temporaryDirectory(),
                                                  CleanupActions::Trash{});
        }));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("dev-tool-caches"), QStringLiteral("Developer Tool Caches"),
        QStringLiteral("hammer"), RiskTier::Safe,
        QStringLiteral("Package-manager download caches (npm, pip, cargo, Go, Gradle, etc.)."),
        QStringLiteral("Command-line developer tools cache downloaded packages here so they don't "
                       "re-download them every time. Only relevant if you write code."),
        QStringLiteral("Every one of these tools re-downloads a package automatically the moment "
                       "it can't find it in cache — that's their whole design."),
        QStringLiteral("Nothing is lost. Your next build or install may take longer the first "
                       "time, since packages re-download."),
        ScanHelpers::developerToolFolders(home),
        [home] { return ScanHelpers::developerToolCaches(home); }));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("xcode-derived-data"), QStringLiteral("Xcode Derived Data"),
        QStringLiteral("wrench.and.screwdriver"), RiskTier::Safe,
        QStringLiteral(
            "Xcode's build cache — intermediate build files for every project you've opened."),
        QStringLiteral(
            "Every time you build a project in Xcode, it stores compiled object files here to "
            "speed up the next build. It has nothing to do with your actual source code."),
        QStringLiteral("Xcode fully regenerates this the next time you build. Many developers "
                       "clear it routinely to fix weird build glitches."),
        QStringLiteral("Nothing is lost. Your next build of each project will simply take longer, "
                       "as a full rebuild instead of an incremental one."),
        QStringList{home + QStringLiteral("/Library/Developer/Xcode/DerivedData")},
        childrenOf(home + QStringLiteral("/Library/Developer/Xcode/DerivedData"))));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("simulator-caches"), QStringLiteral("Xcode Simulator Caches"),
        QStringLiteral("iphone"), RiskTier::Safe,
        QStringLiteral("Cache files used by the iOS/watchOS Simulator app."),
        QStringLiteral("The Simulator app (for testing iPhone/iPad apps on your Mac) keeps its own "
                       "cache folder, separate from the simulator devices themselves."),
        QStringLiteral(
            "Purely a speed cache for the Simulator app; it gets rebuilt automatically."),
        QStringLiteral("Nothing is lost. The Simulator may take a little longer to boot a device "
                       "the next time."),
        QStringList{home + QStringLiteral("/Library/Developer/CoreSimulator/Caches")},
        childrenOf(home + QStringLiteral("/Library/Developer/CoreSimulator/Caches"))));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("trash-folders"), QStringLiteral("Items Already in Your Trash"),
        QStringLiteral("trash"), RiskTier::Safe,
        QStringLiteral("Files you already deleted, sitting in Trash across your drives."),
        QStringLiteral("Every disk (your main drive, and any external drive you've used) keeps its "
                       "own Trash. Finder only shows you one merged view of all of them."),
        QStringLiteral(
            "You already chose to delete these — this just finishes the job you started."),
        QStringLiteral("This one is different from the rest: emptying an already-selected Trash "
                       "folder is permanent and immediate, exactly like Finder's \"Empty Trash\". "
                       "It does not go through Trash again."),
        QStringList{platform.homeTrashDirectory(), QStringLiteral("/Volumes")},
        static_cast<QList<CleanupItem> (*)()>(&ScanHelpers::trashFolders)));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("system-caches-admin"),
        QStringLiteral("System-wide Caches (needs admin password)"), QStringLiteral("lock.shield"),
        RiskTier::Safe,
        QStringLiteral("The same kind of disposable app caches as above, but the system-wide copy "
                       "used by all user accounts."),
        QStringLiteral("Just like ~/Library/Caches, but the shared, system-wide version at "
                       "/Library/Caches, owned by the system rather than your user account."),
        QStringLiteral("Functionally identical to your personal app caches — just needs your admin "
                       "password because it's owned by the system, not you."),
        QStringLiteral("Nothing is lost, same as your personal caches. macOS asks for your "
                       "password, and this is deleted immediately and permanently (not moved to "
                       "Trash) because system-owned files can't be trashed."),
        QStringList{QStringLiteral("/Library/Caches")}, [] {
            return ScanHelpers::itemsFromChildren(QStringLiteral("/Library/Caches"),
                                                  CleanupActions::AdminPermanentDelete{});
        }));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("unavailable-simulators"), QStringLiteral("Unavailable Simulator Devices"),
        QStringLiteral("iphone.slash"), RiskTier::Caution,
        QStringLiteral(
            "Leftover data for simulator devices whose iOS/watchOS version no longer exists."),
        QStringLiteral("When Xcode updates and drops support for an old simulator runtime (say, "
                       "iOS 15), the simulator devices you'd created for it become \"unavailable\" "
                       "but their data sticks around."),
        QStringLiteral("Removed using Apple's own official cleanup command, not raw file deletion "
                       "— very safe — but it's still deleting simulator device state, so it's one "
                       "small step up from a pure cache."),
        QStringLiteral("You lose any custom simulator state (installed test apps, simulated data) "
                       "for those old, no-longer-usable devices. You can always create fresh "
                       "simulator devices at any time."),
        QStringList{home + QStringLiteral("/Library/Developer/CoreSimulator")},
        &ScanHelpers::unavailableSimulators));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("device-support"), QStringLiteral("Old iOS/watchOS Device Support Files"),
        QStringLiteral("cable.connector"), RiskTier::Caution,
        QStringLiteral(
            "Symbol files Xcode downloads so it can debug a physical iPhone/Apple Watch."),
        QStringLiteral(
            "To let you debug your app running on a real device, Xcode downloads a support package "
            "matching that exact OS version. These pile up as your devices update over the years."),
        QStringLiteral("Fully redownloaded by Xcode automatically — but only when you next plug in "
                       "a matching device, which requires a network connection at that moment."),
        QStringLiteral("The next time you plug in a device running an OS version you deleted "
                       "support for, Xcode will need to re-download a support package (a few "
                       "hundred MB) before it can debug on that device."),
        QStringList{home + QStringLiteral("/Library/Developer/Xcode")},
        &ScanHelpers::deviceSupportItems));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("tm-snapshots"), QStringLiteral("Time Machine Local Snapshots"),
        QStringLiteral("clock.arrow.2.circlepath"), RiskTier::Caution,
        QStringLiteral("Hourly local backups Time Machine keeps on this Mac's own disk while your "
                       "backup drive isn't connected."),
        QStringLiteral("Time Machine takes local, on-disk snapshots so it can catch up once your "
                       "real backup drive (external disk or Time Capsule) is reconnected. These "
                       "are not themselves your backup."),
        QStringLiteral(
            "Safe as long as you have a real Time Machine backup drive (or another backup) "
            "elsewhere — these local snapshots are a convenience, not your only copy."),
        QStringLiteral("You lose the ability to restore to those specific in-between hourly "
                       "moments until your backup drive reconnects and Time Machine catches up "
                       "again. Your actual external Time Machine backups are untouched. This "
                       "action cannot be undone (it does not go through Trash)."),
        QStringList{}, &ScanHelpers::timeMachineSnapshots));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("iphone-backups"), QStringLiteral("iPhone / iPad Backups"),
        QStringLiteral("iphone.gen3"), RiskTier::Caution,
        QStringLiteral("Full local backups of an iPhone or iPad made via Finder/iTunes."),
        QStringLiteral("When you back up your iPhone or iPad to your Mac (instead of iCloud), the "
                       "entire backup — photos, messages, app data, everything — is stored here."),
        QStringLiteral(
            "Deleting one only matters if it's a backup you still need. An old backup of a phone "
            "you no longer own, or one you've since re-backed-up, is safe to remove."),
        QStringLiteral("That backup is gone. If it's your only backup of that device and you "
                       "needed to restore it later, you would not be able to. Check the device "
                       "name and date shown for each one before selecting it."),
        QStringList{home + QStringLiteral("/Library/Application Support/MobileSync/Backup")},
        &ScanHelpers::backupItems));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("photos-caches"), QStringLiteral("Photos App Preview Cache"),
        QStringLiteral("photo.stack"), RiskTier::Advanced,
        QStringLiteral("Regeneratable thumbnail/preview cache inside your Photos Library — NOT "
                       "your actual photos."),
        QStringLiteral("Inside your Photos Library package, macOS keeps a cache of resized preview "
                       "images so Photos scrolls smoothly. Your actual original photos live in a "
                       "completely separate part of the library that this never touches."),
        QStringLiteral("This is the one category where we're reaching inside a library package "
                       "most people never look inside — so even though only cache folders are "
                       "targeted, we want you to consciously opt in."),
        QStringLiteral("Photos will feel slower and show blurry thumbnails for a while as it "
                       "regenerates previews. If you use \"Optimize Mac Storage\" for iCloud "
                       "Photos, some previews may need to re-download from iCloud, which can take "
                       "time and use bandwidth. Your original photos are never touched."),
        ScanHelpers::photosCacheFolders(home),
        [home] { return ScanHelpers::photosPreviewCaches(home); }));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("simulator-platform-runtimes"),
        QStringLiteral("Xcode Simulator Platform Runtimes"),
        QStringLiteral("externaldrive.badge.exclamationmark"), RiskTier::Caution,
        QStringLiteral("Whole virtual disks — one per OS (iOS/watchOS/tvOS/visionOS) — that Xcode "
                       "uses to run simulators. Often the single biggest thing in System Data, but "
                       "not automatically \"junk.\""),
        QStringLiteral(
            "To let developers test apps on virtual iPhones, Apple Watches, Apple TVs, and Vision "
            "Pros, Xcode installs each OS version as its own separate mini disk (visible in Disk "
            "Utility). Each item below tells you whether it's actually tied to simulator devices "
            "you've created, so you're not guessing."),
        QStringLiteral(
            "These live in a signed, protected storage area Apple's own tools manage — a plain "
            "file delete can't touch them, and even the disk-partition-level tool (diskutil) is "
            "refused for the same reason. This app removes them the correct way, using Xcode's own "
            "\"simctl runtime delete\" command, the same mechanism Xcode itself uses. More "
            "importantly, unlike everything else in this app, these are often genuinely in active "
            "use for real development work, not disposable cache — only select a platform you're "
            "sure you don't need."),
        QStringLiteral(
            "This is permanent the moment you confirm — it does not go through the Trash. Xcode "
            "has to fully redownload that OS version (several GB) the next time you need it, and "
            "any simulator devices built on it (shown per item above) would need to be re-created. "
            "If an item says no Xcode was found on this Mac, we can only show it, not remove it — "
            "reinstalling Xcode (even temporarily) would let you remove it properly."),
        QStringList{},
        static_cast<QList<CleanupItem> (*)()>(&ScanHelpers::simulatorPlatformRuntimeVolumes)));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("docker-vms"), QStringLiteral("Docker Desktop VM Disk Images"),
        QStringLiteral("cube.box"), RiskTier::Advanced,
        QStringLiteral("Docker's entire virtual machine disk — every image, container, and volume "
                       "you've pulled or built."),
        QStringLiteral(
            "Docker Desktop runs a Linux virtual machine to run containers, and stores its entire "
            "virtual disk (all downloaded images, containers, and volumes) in one place here."),
        QStringLiteral(
            "This can contain real, hard-to-reproduce work: database volumes, custom-built images, "
            "container state. It is not just a cache in the usual sense."),
        QStringLiteral("Every Docker image, container, and volume is gone — as if you'd freshly "
                       "installed Docker. Consider running \"docker system prune\" from Docker "
                       "Desktop first, which safely removes only unused data."),
        QStringList{home + QStringLiteral("/Library/Containers/com.docker.docker/Data/vms")},
        childrenOf(home + QStringLiteral("/Library/Containers/com.docker.docker/Data/vms"))));

    return catalogue;
}

/*
 * Builds the list of Linux entries, each joining fixed texts and a risk tier to a scan routine
 * from LinuxScanners. Nothing is scanned here: the root folders are worked out during the call,
 * while the scan routines are only stored, to run later. The entries stand in ascending tier, from
 * Safe through Caution to Advanced. Those that name allowed roots deal with files and folders, and
 * those without are the ones whose texts hand the removal to a tool's own command. The texts
 * promise what is and is not listed, so a change in a scanner may need a change here.
 */
#include "core/scan/CategoryDefinitions.h"

#include "core/scan/LinuxScanners.h"

// The Linux catalogue. Texts follow the Mac catalogue's voice; where a tool
// does the removal, the entry says which one and that it is permanent.
std::vector<std::unique_ptr<CleanupCategory>>
CategoryDefinitions::forLinux(const LinuxLocations &locations) {
    // Every scan lambda below captures its own copy of this value. The scans run on a background
    // worker after this function has returned, and forKind() passes a temporary, so a lambda that
    // captured by reference would read locations that no longer exist.
    const LinuxLocations l = locations;
    // The vector is the sole owner of the categories, which are made without a QObject parent;
    // giving one a parent as well would let two owners delete it. They are added one by one
    // because a braced list would have to copy the unique pointers, which cannot be copied. When
    // the vector grows, only the pointers move and each category keeps its address.
    std::vector<std::unique_ptr<CleanupCategory>> catalogue;

    // The only root is the cache folder that the locations name, while the text speaks of
    // ~/.cache: with another cache folder, the root and the locations given to the scan follow it
    // but the words do not. Designated initialisers must keep the order in which Definition
    // declares its fields, so a field added to an entry goes in its declared place, not simply at
    // the end.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("app-caches"),
        .name = QStringLiteral("App Caches"),
        .icon = QStringLiteral("internaldrive"),
        .tier = RiskTier::Safe,
        .shortDescription = QStringLiteral("Temporary files apps store to speed themselves up."),
        .whatItIs =
            QStringLiteral("Linux apps keep their caches in one shared folder in your home "
                           "(~/.cache): downloaded artwork, compiled shaders, search indexes and "
                           "similar. It grows a little with every app you use, and most apps never "
                           "trim it. None of it is anything you created."),
        .whyThisTier =
            QStringLiteral("Apps expect this folder to be emptied at any time — they check for "
                           "missing files and just rebuild them."),
        .ifYouDeleteIt = QStringLiteral(
            "Nothing is lost. A few apps may feel slightly slower the very next time "
            "you open them while they rebuild their cache, then it's back to normal."),
        .allowedRoots = QStringList{l.cacheHome},
        .scan = [l] { return LinuxScanners::appCaches(l); }}));

    // The root lies inside that of the app caches entry: a cache home of /home/user/.cache gives
    // /home/user/.cache/thumbnails here and /home/user/.cache there. The root lists alone
    // therefore cannot keep one folder from turning up in both entries, and counting it once
    // depends on the two scan routines.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("thumbnails"),
        .name = QStringLiteral("Thumbnails"),
        .icon = QStringLiteral("photo.stack"),
        .tier = RiskTier::Safe,
        .shortDescription =
            QStringLiteral("Small preview pictures of your photos, videos and documents."),
        .whatItIs =
            QStringLiteral("Each time a folder of pictures, videos or documents is shown, the file "
                           "manager saves a small preview of every file so it can show it again "
                           "instantly. Previews of files you deleted long ago stay behind, so this "
                           "folder only ever grows."),
        .whyThisTier = QStringLiteral(
            "Previews are made from your files, never the other way round; a missing "
            "preview is simply drawn again."),
        .ifYouDeleteIt = QStringLiteral(
            "Nothing is lost. Folders full of pictures show plain icons for a moment "
            "the next time you open them, while the previews are made again."),
        .allowedRoots = QStringList{l.cacheHome + QStringLiteral("/thumbnails")},
        .scan = [l] { return LinuxScanners::thumbnails(l); }}));

    // The instructions are set while isManualOnly keeps its default of false, so this is an
    // ordinary entry with a scan routine that also carries a piece of advice. The advice matters
    // because an open browser may refill its cache at once, which would make the clean seem to
    // have freed less. The browsers are named in the text and their folders come from
    // browserCacheRoots(), so support for another browser touches both places.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("browser-caches"),
        .name = QStringLiteral("Browser Caches"),
        .icon = QStringLiteral("globe"),
        .tier = RiskTier::Safe,
        .shortDescription = QStringLiteral(
            "Web pages, images and scripts your browsers saved to load sites faster."),
        .whatItIs = QStringLiteral(
            "Firefox, Chrome, Chromium, Brave, Edge and Vivaldi each keep a copy of the "
            "pages, pictures and scripts of the sites you visit, one per profile, so "
            "they open faster next time. Each browser lets its copy grow large, and a "
            "profile you no longer use keeps its copy for good."),
        .whyThisTier = QStringLiteral(
            "Only the download cache is touched. Your bookmarks, history, passwords, "
            "cookies and open tabs are kept elsewhere and stay as they are."),
        .ifYouDeleteIt =
            QStringLiteral("Nothing is lost and you stay signed in. Sites load a little slower the "
                           "first time you visit them again. Close your browsers first: an open "
                           "browser keeps using its cache and may refill part of it at once."),
        .allowedRoots = LinuxScanners::browserCacheRoots(l),
        .scan = [l] { return LinuxScanners::browserCaches(l); },
        .manualInstructions =
            QStringLiteral("Close your browsers before cleaning their caches.")}));

    // The roots and the finds come from two separate functions given the same locations, so a tool
    // added to one needs its folder in the other too. The tools are also named twice in the texts,
    // a short selection ending in "etc." and a longer list that adds Yarn, pnpm, ccache and the
    // JetBrains IDEs. The Maven sentence covers the one exception to re-downloading: packages the
    // user installed into the local repository have no remote copy to come back from.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("dev-tool-caches"),
        .name = QStringLiteral("Developer Tool Caches"),
        .icon = QStringLiteral("hammer"),
        .tier = RiskTier::Safe,
        .shortDescription = QStringLiteral(
            "Package and build caches of developer tools (npm, pip, Cargo, Go, Gradle, "
            "Maven, etc.)."),
        .whatItIs = QStringLiteral(
            "Developer tools keep every package they download and every build step "
            "they can reuse, so they don't fetch or compile it again: npm, pip, Yarn, "
            "pnpm, Cargo, Go, Gradle, Maven, ccache and JetBrains IDEs. They keep "
            "every version you ever used. Only relevant if you write code."),
        .whyThisTier = QStringLiteral(
            "Every one of these tools re-downloads or rebuilds what it needs the moment "
            "it can't find it in its cache — that's their whole design."),
        .ifYouDeleteIt =
            QStringLiteral("Nothing is lost. Your next build or install may take longer the first "
                           "time, since packages re-download and code recompiles. Anything you "
                           "installed into the local Maven repository yourself needs installing "
                           "again."),
        .allowedRoots = LinuxScanners::developerToolRoots(l),
        .scan = [l] { return LinuxScanners::developerToolCaches(l); }}));

    // The text promises that a log still being written is not listed, which matters because a
    // service can go on writing to a deleted file and its messages would then be lost. It also
    // warns of a password and of permanent removal, the terms of
    // CleanupActions::AdminPermanentDelete; a scanner that gave these items another action would
    // make that warning untrue.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("logs"),
        .name = QStringLiteral("Old Logs"),
        .icon = QStringLiteral("doc.text"),
        .tier = RiskTier::Safe,
        .shortDescription =
            QStringLiteral("Old, rotated log files the system and your desktop put aside."),
        .whatItIs = QStringLiteral(
            "The system writes text logs to /var/log and every so often puts the "
            "current one aside (\"syslog.1\", \"syslog.2.gz\") to start a new one. "
            "Only those put-aside copies are listed, never a log that is still being "
            "written."),
        .whyThisTier = QStringLiteral(
            "Old logs are write-only diagnostic history. Removing them has no effect "
            "on how anything runs."),
        .ifYouDeleteIt =
            QStringLiteral("Nothing functional changes; only the history before the current logs "
                           "is gone. System logs belong to the system, so removing them asks for "
                           "your password and is permanent (not moved to Trash)."),
        .allowedRoots = LinuxScanners::logRoots(l),
        .scan = [l] { return LinuxScanners::logs(l); }}));

    // One entry covers two kinds of find with different terms: reports in /var/crash, and core
    // dumps, for which the text announces a password and permanent removal. The promise that only
    // the user's own are listed has to be kept by crashReports(), since a root names a folder and
    // says nothing about who owns the files in it.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("crash-reports"),
        .name = QStringLiteral("Crash Reports"),
        .icon = QStringLiteral("exclamationmark.triangle"),
        .tier = RiskTier::Safe,
        .shortDescription =
            QStringLiteral("Saved crash reports and memory dumps of programs that quit "
                           "unexpectedly."),
        .whatItIs = QStringLiteral(
            "When one of your programs crashes, the system saves a report (in "
            "/var/crash) or a full copy of its memory (a core dump) so the problem "
            "can be studied. A core dump can be as large as the program's memory was, "
            "and they pile up over months. Only your own are listed."),
        .whyThisTier =
            QStringLiteral("These are historical records only — nothing reads them after the fact "
                           "unless you go looking, e.g. to send one to a developer."),
        .ifYouDeleteIt = QStringLiteral(
            "Nothing is lost except the ability to look back at exactly why a past "
            "crash happened. Core dumps are kept by the system, so removing them asks "
            "for your password and is permanent."),
        .allowedRoots = LinuxScanners::crashReportRoots(l),
        .scan = [l] { return LinuxScanners::crashReports(l); }}));

    // The roots are what trustedTemporaryFolders() answers while the catalogue is being built, and
    // the definition is constant from then on. A folder whose standing changes later keeps its
    // place in, or its absence from, the root list until a new catalogue is built. These folders
    // are shared by all users, so the limits in the text on other users' files, session folders
    // and connections between programs are the scan's to keep.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("temp-files"),
        .name = QStringLiteral("Temporary Files"),
        .icon = QStringLiteral("clock.arrow.circlepath"),
        .tier = RiskTier::Safe,
        .shortDescription = QStringLiteral(
            "Short-lived scratch files apps create while working, then usually forget to delete."),
        .whatItIs =
            QStringLiteral("Apps put files they only need for a few minutes (downloads being "
                           "unpacked, documents mid-save) in the temporary folders, /tmp and "
                           "/var/tmp. Only your own entries are listed — never other users' files, "
                           "your desktop session's own folders or connections between programs."),
        .whyThisTier =
            QStringLiteral("By definition these files are meant to be temporary. The system clears "
                           "some of them when it starts, but /var/tmp and a long-running session "
                           "keep theirs."),
        .ifYouDeleteIt = QStringLiteral(
            "Nothing is lost. If an app has a file open here right this second, it's "
            "simply skipped and left alone."),
        .allowedRoots = LinuxScanners::trustedTemporaryFolders(l),
        .scan = [l] { return LinuxScanners::temporaryFiles(l); }}));

    // The root is built from the data folder: a data home of /home/user/.local/share gives
    // /home/user/.local/share/Trash. The text has to say that removal is permanent, because moving
    // something to the Trash that is there already would free nothing.
    // CleanupActions::EmptyTrashDirect carries the entries seen by the scan for this purpose, so
    // files trashed after the scan are kept.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("trash-folders"),
        .name = QStringLiteral("Items Already in Your Trash"),
        .icon = QStringLiteral("trash"),
        .tier = RiskTier::Safe,
        .shortDescription = QStringLiteral(
            "Files you already deleted, sitting in the Trash on each of your drives."),
        .whatItIs = QStringLiteral(
            "Your home folder keeps a Trash for what you delete, and every other drive "
            "you use (a USB stick, a second disk) keeps its own Trash folder for what "
            "you delete on it. The file manager shows them together as one Trash."),
        .whyThisTier = QStringLiteral(
            "You already chose to delete these — this just finishes the job you started."),
        .ifYouDeleteIt = QStringLiteral(
            "This one is different from the rest: emptying an already-selected Trash "
            "folder is permanent and immediate, exactly like the file manager's "
            "\"Empty Trash\". It does not go through Trash again."),
        .allowedRoots = QStringList{l.dataHome + QStringLiteral("/Trash")},
        .scan = [l] { return LinuxScanners::trashFolders(l); }}));

    // No allowed roots are given, so the list stays empty; the text leaves the removal to the
    // package manager's own clean command. CleanupActions::ToolCommand has one such command each
    // for apt, dnf and pacman, the same three the text names, so another package manager needs a
    // new command as well as new words.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("package-cache"),
        .name = QStringLiteral("Package Cache"),
        .icon = QStringLiteral("shippingbox"),
        .tier = RiskTier::Safe,
        .shortDescription =
            QStringLiteral("Installer packages your package manager downloaded and kept."),
        .whatItIs =
            QStringLiteral("When you install or update software, the package manager (apt, dnf or "
                           "pacman) "
                           "downloads each package file first and keeps it afterwards. Months of "
                           "updates leave copies of packages that are installed already."),
        .whyThisTier =
            QStringLiteral("Installed software never needs these files again. The package manager "
                           "downloads a package again if it ever needs it."),
        .ifYouDeleteIt = QStringLiteral(
            "Nothing is lost; you just can't reinstall those exact versions without a "
            "network connection. The package manager's own clean command removes "
            "them, which asks for your password and is permanent."),
        .scan = [l] { return LinuxScanners::packageCache(l); }}));

    // The first entry above Safe: the files are not needed to run anything, but unlike a cache
    // they cannot be made again. The tier and the explanation of it are separate fields that
    // nothing checks against each other, so change them together. Removal goes through the
    // journal's own command, and the text quotes the option so that the user can look it up.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("system-journal"),
        .name = QStringLiteral("Archived System Journal"),
        .icon = QStringLiteral("lock.shield"),
        .tier = RiskTier::Caution,
        .shortDescription = QStringLiteral(
            "Older parts of the system journal, the record of everything your system "
            "did."),
        .whatItIs =
            QStringLiteral("The system journal records messages from every service and from the "
                           "kernel. When its current file is full it is closed and kept as an "
                           "archived file, and the archive may grow to a tenth of the disk before "
                           "the system trims it. Only archived files are counted — never the "
                           "journal being written now."),
        .whyThisTier = QStringLiteral(
            "The journal is what you (or whoever helps you) read when something went "
            "wrong, e.g. \"journalctl -b -1\" for the previous start-up. Old history "
            "is rarely needed, but it's the only record of past problems."),
        .ifYouDeleteIt =
            QStringLiteral("Messages of earlier days and start-ups are gone; logging goes on as "
                           "before. The journal's own cleaning command (\"journalctl "
                           "--vacuum-time\") removes them, which asks for your password and is "
                           "permanent."),
        .scan = [l] { return LinuxScanners::systemJournal(l); }}));

    // Caution fits because each old revision is a complete app that could still be brought back,
    // and removing it takes that way back. A find here has to be told apart by both the snap's
    // name and its revision, the two variable words of CleanupActions::ToolCommand, since the name
    // alone is shared with the version in use.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("snap-revisions"),
        .name = QStringLiteral("Old Snap Revisions"),
        .icon = QStringLiteral("clock.arrow.2.circlepath"),
        .tier = RiskTier::Caution,
        .shortDescription =
            QStringLiteral("Earlier versions of your snap apps, kept after each update."),
        .whatItIs = QStringLiteral(
            "Every time a snap app updates, the previous version stays installed but "
            "switched off, so it can be brought back if the update goes wrong. Each "
            "one is a complete copy of the app."),
        .whyThisTier = QStringLiteral(
            "These are working versions of your apps, not caches: removing one takes "
            "away the way back to it if the current version misbehaves."),
        .ifYouDeleteIt = QStringLiteral(
            "The app can no longer go back to that version with \"snap revert\"; the "
            "current version keeps working. Removed with snap's own command, which "
            "asks for your password and is permanent."),
        .scan = [l] { return LinuxScanners::snapRevisions(l); }}));

    // The text claims the same list as "flatpak uninstall --unused", so unusedFlatpakRuntimes()
    // has to leave out runtimes that are pinned or needed by another runtime in use, not just
    // those an app names. Only runtimes installed for all users ask for a password, which is why
    // CleanupActions::ToolCommand has separate commands for user and system runtimes.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("flatpak-runtimes"),
        .name = QStringLiteral("Unused Flatpak Runtimes"),
        .icon = QStringLiteral("wrench.and.screwdriver"),
        .tier = RiskTier::Caution,
        .shortDescription =
            QStringLiteral("Shared parts of Flatpak apps that no installed app needs any more."),
        .whatItIs = QStringLiteral(
            "Flatpak apps run on shared runtimes (such as the GNOME or KDE platform) "
            "and their add-ons. When an app moves to a newer runtime or is "
            "removed, the old runtime stays installed. Only runtimes that no "
            "installed app uses, that no runtime in use needs and that you did not "
            "pin are listed — the same ones \"flatpak uninstall --unused\" "
            "removes."),
        .whyThisTier =
            QStringLiteral("No installed app needs these any more. Flatpak pins a runtime you "
                           "install yourself, so it is not listed; one installed before Flatpak "
                           "did that (an SDK you build apps with, say) may be."),
        .ifYouDeleteIt = QStringLiteral(
            "Installed apps keep working. An app you install later that needs one of "
            "these runtimes downloads it again. Removed with Flatpak's own "
            "\"flatpak uninstall\"; runtimes installed for all users ask for your "
            "password. It's permanent."),
        .scan = [l] { return LinuxScanners::unusedFlatpakRuntimes(l); }}));

    // The only Advanced entry, because a stopped container or a home-built image can hold work
    // that exists nowhere else. The scan is stored as a plain function pointer rather than a
    // lambda, as dockerData() is called without locations; std::function takes either form. The
    // remark about estimated sizes agrees with ToolCommand::sizeIsEstimate(), which is true for
    // the three Docker prune commands.
    catalogue.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("docker-data"),
        .name = QStringLiteral("Docker Data"),
        .icon = QStringLiteral("cube.box"),
        .tier = RiskTier::Advanced,
        .shortDescription = QStringLiteral(
            "Docker's build cache, images no container uses and stopped containers."),
        .whatItIs =
            QStringLiteral("Docker keeps every image you pull or build, a cache of build steps and "
                           "every container you stopped. \"docker system df\" reports how much of "
                           "that can be reclaimed, and that is what is listed — never a volume."),
        .whyThisTier =
            QStringLiteral("A stopped container may hold changes you made inside it, and an unused "
                           "image may be one you built yourself and can't easily rebuild. This is "
                           "real data, not just a cache."),
        .ifYouDeleteIt = QStringLiteral(
            "Removed permanently with Docker's own prune commands. Images are pulled "
            "or rebuilt when you next need them; a stopped container's changes are "
            "gone. The sizes are Docker's own estimate."),
        .scan = &LinuxScanners::dockerData}));

    // Returning the local by name moves it or builds it in place; the unique pointers inside rule
    // out a copy, so ownership of every entry passes to the caller.
    return catalogue;
}

#include "core/scan/CategoryDefinitions.h"

#include "core/scan/LinuxScanners.h"

// The Linux catalogue. Texts follow the Mac catalogue's voice; where a tool
// does the removal, the entry says which one and that it is permanent.
std::vector<std::unique_ptr<CleanupCategory>>
CategoryDefinitions::forLinux(const LinuxLocations &locations) {
    const LinuxLocations l = locations;
    std::vector<std::unique_ptr<CleanupCategory>> catalogue;

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("app-caches"), QStringLiteral("App Caches"), QStringLiteral("internaldrive"),
        RiskTier::Safe, QStringLiteral("Temporary files apps store to speed themselves up."),
        QStringLiteral("Linux apps keep their caches in one shared folder in your home "
                       "(~/.cache): downloaded artwork, compiled shaders, search indexes and "
                       "similar. It grows a little with every app you use, and most apps never "
                       "trim it. None of it is anything you created."),
        QStringLiteral("Apps expect this folder to be emptied at any time — they check for "
                       "missing files and just rebuild them."),
        QStringLiteral("Nothing is lost. A few apps may feel slightly slower the very next time "
                       "you open them while they rebuild their cache, then it's back to normal."),
        QStringList{l.cacheHome}, [l] { return LinuxScanners::appCaches(l); }));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("thumbnails"), QStringLiteral("Thumbnails"), QStringLiteral("photo.stack"),
        RiskTier::Safe,
        QStringLiteral("Small preview pictures of your photos, videos and documents."),
        QStringLiteral("Each time a folder of pictures, videos or documents is shown, the file "
                       "manager saves a small preview of every file so it can show it again "
                       "instantly. Previews of files you deleted long ago stay behind, so this "
                       "folder only ever grows."),
        QStringLiteral("Previews are made from your files, never the other way round; a missing "
                       "preview is simply drawn again."),
        QStringLiteral("Nothing is lost. Folders full of pictures show plain icons for a moment "
                       "the next time you open them, while the previews are made again."),
        QStringList{l.cacheHome + QStringLiteral("/thumbnails")},
        [l] { return LinuxScanners::thumbnails(l); }));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("browser-caches"), QStringLiteral("Browser Caches"), QStringLiteral("globe"),
        RiskTier::Safe,
        QStringLiteral("Web pages, images and scripts your browsers saved to load sites faster."),
        QStringLiteral("Firefox, Chrome, Chromium, Brave, Edge and Vivaldi each keep a copy of the "
                       "pages, pictures and scripts of the sites you visit, one per profile, so "
                       "they open faster next time. Each browser lets its copy grow large, and a "
                       "profile you no longer use keeps its copy for good."),
        QStringLiteral("Only the download cache is touched. Your bookmarks, history, passwords, "
                       "cookies and open tabs are kept elsewhere and stay as they are."),
        QStringLiteral("Nothing is lost and you stay signed in. Sites load a little slower the "
                       "first time you visit them again. Close your browsers first: an open "
                       "browser keeps using its cache and may refill part of it at once."),
        LinuxScanners::browserCacheRoots(l), [l] { return LinuxScanners::browserCaches(l); }, false,
        QStringLiteral("Close your browsers before cleaning their caches.")));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("dev-tool-caches"), QStringLiteral("Developer Tool Caches"),
        QStringLiteral("hammer"), RiskTier::Safe,
        QStringLiteral("Package and build caches of developer tools (npm, pip, Cargo, Go, Gradle, "
                       "Maven, etc.)."),
        QStringLiteral("Developer tools keep every package they download and every build step "
                       "they can reuse, so they don't fetch or compile it again: npm, pip, Yarn, "
                       "pnpm, Cargo, Go, Gradle, Maven, ccache and JetBrains IDEs. They keep "
                       "every version you ever used. Only relevant if you write code."),
        QStringLiteral("Every one of these tools re-downloads or rebuilds what it needs the moment "
                       "it can't find it in its cache — that's their whole design."),
        QStringLiteral("Nothing is lost. Your next build or install may take longer the first "
                       "time, since packages re-download and code recompiles. Anything you "
                       "installed into the local Maven repository yourself needs installing "
                       "again."),
        LinuxScanners::developerToolRoots(l),
        [l] { return LinuxScanners::developerToolCaches(l); }));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("logs"), QStringLiteral("Old Logs"), QStringLiteral("doc.text"),
        RiskTier::Safe,
        QStringLiteral("Old, rotated log files the system and your desktop put aside."),
        QStringLiteral("The system writes text logs to /var/log and every so often puts the "
                       "current one aside (\"syslog.1\", \"syslog.2.gz\") to start a new one. "
                       "Only those put-aside copies are listed, never a log that is still being "
                       "written."),
        QStringLiteral("Old logs are write-only diagnostic history. Removing them has no effect "
                       "on how anything runs."),
        QStringLiteral("Nothing functional changes; only the history before the current logs "
                       "is gone. System logs belong to the system, so removing them asks for "
                       "your password and is permanent (not moved to Trash)."),
        LinuxScanners::logRoots(l), [l] { return LinuxScanners::logs(l); }));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("crash-reports"), QStringLiteral("Crash Reports"),
        QStringLiteral("exclamationmark.triangle"), RiskTier::Safe,
        QStringLiteral("Saved crash reports and memory dumps of programs that quit "
                       "unexpectedly."),
        QStringLiteral("When one of your programs crashes, the system saves a report (in "
                       "/var/crash) or a full copy of its memory (a core dump) so the problem "
                       "can be studied. A core dump can be as large as the program's memory was, "
                       "and they pile up over months. Only your own are listed."),
        QStringLiteral("These are historical records only — nothing reads them after the fact "
                       "unless you go looking, e.g. to send one to a developer."),
        QStringLiteral("Nothing is lost except the ability to look back at exactly why a past "
                       "crash happened. Core dumps are kept by the system, so removing them asks "
                       "for your password and is permanent."),
        LinuxScanners::crashReportRoots(l), [l] { return LinuxScanners::crashReports(l); }));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("temp-files"), QStringLiteral("Temporary Files"),
        QStringLiteral("clock.arrow.circlepath"), RiskTier::Safe,
        QStringLiteral(
            "Short-lived scratch files apps create while working, then usually forget to delete."),
        QStringLiteral("Apps put files they only need for a few minutes (downloads being "
                       "unpacked, documents mid-save) in the temporary folders, /tmp and "
                       "/var/tmp. Only your own entries are listed — never other users' files, "
                       "your desktop session's own folders or connections between programs."),
        QStringLiteral("By definition these files are meant to be temporary. The system clears "
                       "some of them when it starts, but /var/tmp and a long-running session "
                       "keep theirs."),
        QStringLiteral("Nothing is lost. If an app has a file open here right this second, it's "
                       "simply skipped and left alone."),
        LinuxScanners::trustedTemporaryFolders(l),
        [l] { return LinuxScanners::temporaryFiles(l); }));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("trash-folders"), QStringLiteral("Items Already in Your Trash"),
        QStringLiteral("trash"), RiskTier::Safe,
        QStringLiteral("Files you already deleted, sitting in the Trash on each of your drives."),
        QStringLiteral("Your home folder keeps a Trash for what you delete, and every other drive "
                       "you use (a USB stick, a second disk) keeps its own Trash folder for what "
                       "you delete on it. The file manager shows them together as one Trash."),
        QStringLiteral(
            "You already chose to delete these — this just finishes the job you started."),
        QStringLiteral("This one is different from the rest: emptying an already-selected Trash "
                       "folder is permanent and immediate, exactly like the file manager's "
                       "\"Empty Trash\". It does not go through Trash again."),
        QStringList{l.dataHome + QStringLiteral("/Trash")},
        [l] { return LinuxScanners::trashFolders(l); }));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("package-cache"), QStringLiteral("Package Cache"),
        QStringLiteral("shippingbox"), RiskTier::Safe,
        QStringLiteral("Installer packages your package manager downloaded and kept."),
        QStringLiteral("When you install or update software, the package manager (apt, dnf or "
                       "pacman) "
                       "downloads each package file first and keeps it afterwards. Months of "
                       "updates leave copies of packages that are installed already."),
        QStringLiteral("Installed software never needs these files again. The package manager "
                       "downloads a package again if it ever needs it."),
        QStringLiteral("Nothing is lost; you just can't reinstall those exact versions without a "
                       "network connection. The package manager's own clean command removes "
                       "them, which asks for your password and is permanent."),
        QStringList{}, [l] { return LinuxScanners::packageCache(l); }));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("system-journal"), QStringLiteral("Archived System Journal"),
        QStringLiteral("lock.shield"), RiskTier::Caution,
        QStringLiteral("Older parts of the system journal, the record of everything your system "
                       "did."),
        QStringLiteral("The system journal records messages from every service and from the "
                       "kernel. When its current file is full it is closed and kept as an "
                       "archived file, and the archive may grow to a tenth of the disk before "
                       "the system trims it. Only archived files are counted — never the "
                       "journal being written now."),
        QStringLiteral("The journal is what you (or whoever helps you) read when something went "
                       "wrong, e.g. \"journalctl -b -1\" for the previous start-up. Old history "
                       "is rarely needed, but it's the only record of past problems."),
        QStringLiteral("Messages of earlier days and start-ups are gone; logging goes on as "
                       "before. The journal's own cleaning command (\"journalctl "
                       "--vacuum-time\") removes them, which asks for your password and is "
                       "permanent."),
        QStringList{}, [l] { return LinuxScanners::systemJournal(l); }));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("snap-revisions"), QStringLiteral("Old Snap Revisions"),
        QStringLiteral("clock.arrow.2.circlepath"), RiskTier::Caution,
        QStringLiteral("Earlier versions of your snap apps, kept after each update."),
        QStringLiteral("Every time a snap app updates, the previous version stays installed but "
                       "switched off, so it can be brought back if the update goes wrong. Each "
                       "one is a complete copy of the app."),
        QStringLiteral("These are working versions of your apps, not caches: removing one takes "
                       "away the way back to it if the current version misbehaves."),
        QStringLiteral("The app can no longer go back to that version with \"snap revert\"; the "
                       "current version keeps working. Removed with snap's own command, which "
                       "asks for your password and is permanent."),
        QStringList{}, [l] { return LinuxScanners::snapRevisions(l); }));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("flatpak-runtimes"), QStringLiteral("Unused Flatpak Runtimes"),
        QStringLiteral("wrench.and.screwdriver"), RiskTier::Caution,
        QStringLiteral("Shared parts of Flatpak apps that no installed app needs any more."),
        QStringLiteral("Flatpak apps run on shared runtimes (such as the GNOME or KDE platform) "
                       "and their add-ons. When an app moves to a newer runtime or is "
                       "removed, the old runtime stays installed. Only runtimes that no "
                       "installed app uses, that no runtime in use needs and that you did not "
                       "pin are listed — the same ones \"flatpak uninstall --unused\" "
                       "removes."),
        QStringLiteral("No installed app needs these any more. Flatpak pins a runtime you "
                       "install yourself, so it is not listed; one installed before Flatpak "
                       "did that (an SDK you build apps with, say) may be."),
        QStringLiteral("Installed apps keep working. An app you install later that needs one of "
                       "these runtimes downloads it again. Removed with Flatpak's own "
                       "\"flatpak uninstall\"; runtimes installed for all users ask for your "
                       "password. It's permanent."),
        QStringList{}, [l] { return LinuxScanners::unusedFlatpakRuntimes(l); }));

    catalogue.push_back(std::make_unique<CleanupCategory>(
        QStringLiteral("docker-data"), QStringLiteral("Docker Data"), QStringLiteral("cube.box"),
        RiskTier::Advanced,
        QStringLiteral("Docker's build cache, images no container uses and stopped containers."),
        QStringLiteral("Docker keeps every image you pull or build, a cache of build steps and "
                       "every container you stopped. \"docker system df\" reports how much of "
                       "that can be reclaimed, and that is what is listed — never a volume."),
        QStringLiteral("A stopped container may hold changes you made inside it, and an unused "
                       "image may be one you built yourself and can't easily rebuild. This is "
                       "real data, not just a cache."),
        QStringLiteral("Removed permanently with Docker's own prune commands. Images are pulled "
                       "or rebuilt when you next need them; a stopped container's changes are "
                       "gone. The sizes are Docker's own estimate."),
        QStringList{}, &LinuxScanners::dockerData));

    return catalogue;
}

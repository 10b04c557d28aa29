/*
 * Builds eight made-up cleanup categories for pictures of the results, sheet and done screens. A
 * table supplies the fixed texts, a loop turns each row into a CleanupCategory with its own
 * permitted folder, and the finds are then set by position. The finds cover the different removal
 * actions, a category without finds, an entry that cannot be removed, and names too long for one
 * line. Nothing is read from or written to the disk here; paths and sizes are just values.
 */
#include "ResultsFixtures.h"

namespace {

// One row of the table below. The pointers refer to string literals, which live as long as the
// program, and the texts are copied into QStrings when the category is built.
struct Entry {
    const char *id;
    const char *name;
    const char *icon;
    RiskTier tier;
    const char *shortDescription;
    const char *whatItIs;
    const char *whyThisTier;
    const char *ifYouDeleteIt;
};

// Makes a removable item whose id and path are both home + relative. No separator is added, so
// relative must start with a slash. The name is the part after the last slash:
// "/Library/Caches/pip" gives "pip", and a trailing slash would give an empty name.
CleanupItem file(const QString &home, const QString &relative, qint64 size,
                 CleanupAction action = CleanupActions::Trash{}) {
    const QString path = home + relative;
    return {path, relative.section(QLatin1Char('/'), -1), path, size, action, true};
}

} // namespace

// The order of the result is part of the contract: the code below and the screenshot program pick
// categories by index, for example 0 for the app caches and 5 for the snapshots. A new row belongs
// at the end, or those indexes must change with it.
std::vector<std::unique_ptr<CleanupCategory>> ResultsFixtures::catalogueLike(const QString &home) {
    // The explanations of temp-files can stay empty because that category gets no items and so has
    // no row to open.
    const Entry entries[] = {
        {"user-caches", "App & User Caches", "internaldrive", RiskTier::Safe,
         "Temporary files apps store to speed themselves up.",
         "Every app on your Mac (browsers, Slack, Spotify, Xcode, etc.) is allowed to stash "
         "temporary files here to make itself load faster. None of it is anything you created.",
         "macOS and every app expect this folder to be wiped at any time \u2014 they check for "
         "missing files and just rebuild them.",
         "Nothing is lost. A few apps may feel slightly slower the very next time you open them "
         "while they rebuild their cache, then it's back to normal."},
        {"user-logs", "App & System Logs", "doc.text", RiskTier::Safe,
         "Text log files apps write for debugging purposes.",
         "Diagnostic text logs that apps and macOS write as they run, meant to help developers "
         "debug problems. You almost certainly never open these.",
         "Logs are write-only diagnostic history. Removing old ones has no effect on how "
         "anything runs.",
         "Nothing functional changes. If you're actively debugging a specific issue with Apple "
         "or a developer, they may ask you not to clear logs until it's resolved."},
        {"temp-files", "Temporary Files", "clock.arrow.circlepath", RiskTier::Safe,
         "Scratch files apps leave behind.", "", "", ""},
        {"trash-folders", "Items Already in Your Trash", "trash", RiskTier::Safe,
         "Files you already deleted, sitting in Trash across your drives.",
         "Every disk (your main drive, and any external drive you've used) keeps its own Trash. "
         "Finder only shows you one merged view of all of them.",
         "You already chose to delete these \u2014 this just finishes the job you started.",
         "This one is different from the rest: emptying an already-selected Trash folder is "
         "permanent and immediate, exactly like Finder's \"Empty Trash\". It does not go "
         "through Trash again."},
        {"system-caches-admin", "System-wide Caches (needs admin password)", "lock.shield",
         RiskTier::Safe,
         "The same kind of disposable app caches as above, but the system-wide copy used by all "
         "user accounts.",
         "Just like ~/Library/Caches, but the shared, system-wide version at /Library/Caches, "
         "owned by the system rather than your user account.",
         "Functionally identical to your personal app caches \u2014 just needs your admin "
         "password because it's owned by the system, not you.",
         "Nothing is lost, same as your personal caches. macOS asks for your password, and this "
         "is deleted immediately and permanently (not moved to Trash) because system-owned "
         "files can't be trashed."},
        {"tm-snapshots", "Time Machine Local Snapshots", "clock.arrow.2.circlepath",
         RiskTier::Caution,
         "Hourly local backups Time Machine keeps on this Mac's own disk while your backup drive "
         "isn't connected.",
         "Time Machine takes local, on-disk snapshots so it can catch up once your real backup "
         "drive (external disk or Time Capsule) is reconnected. These are not themselves your "
         "backup.",
         "Safe as long as you have a real Time Machine backup drive (or another backup) "
         "elsewhere \u2014 these local snapshots are a convenience, not your only copy.",
         "You lose the ability to restore to those specific in-between hourly moments until "
         "your backup drive reconnects and Time Machine catches up again. Your actual external "
         "Time Machine backups are untouched. This action cannot be undone (it does not go "
         "through Trash)."},
        {"iphone-backups", "iPhone / iPad Backups", "iphone.gen3", RiskTier::Caution,
         "Full local backups of an iPhone or iPad made via Finder/iTunes.",
         "When you back up your iPhone or iPad to your Mac (instead of iCloud), the entire "
         "backup \u2014 photos, messages, app data, everything \u2014 is stored here.",
         "Deleting one only matters if it's a backup you still need. An old backup of a phone "
         "you no longer own, or one you've since re-backed-up, is safe to remove.",
         "That backup is gone. If it's your only backup of that device and you needed to "
         "restore it later, you would not be able to. Check the device name and date shown for "
         "each one before selecting it."},
        {"docker-vms", "Docker Desktop VM Disk Images", "cube.box", RiskTier::Advanced,
         "Docker's entire virtual machine disk \u2014 every image, container, and volume "
         "you've pulled or built.",
         "Docker Desktop runs a Linux virtual machine to run containers, and stores its entire "
         "virtual disk (all downloaded images, containers, and volumes) in one place here.",
         "This can contain real, hard-to-reproduce work: database volumes, custom-built images, "
         "container state. It is not just a cache in the usual sense.",
         "Every Docker image, container, and volume is gone \u2014 as if you'd freshly "
         "installed Docker. Consider running \"docker system prune\" from Docker Desktop first, "
         "which safely removes only unused data."},
    };

    std::vector<std::unique_ptr<CleanupCategory>> categories;
    for (const Entry &entry : entries) {
        // Only inside the temporary home: a fixture must never reach real data.
        const QString root = home + QStringLiteral("/fixture-roots/") + QLatin1String(entry.id);
        // Names and explanations go through fromUtf8 because some contain an em dash, which
        // Latin-1 decoding would garble; ids and icon names are plain ASCII. The scan finds
        // nothing, so the items have to come from the setItems() calls below, and a real scan of
        // these categories would yield an empty list.
        categories.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
            .id = QLatin1String(entry.id),
            .name = QString::fromUtf8(entry.name),
            .icon = QLatin1String(entry.icon),
            .tier = entry.tier,
            .shortDescription = QString::fromUtf8(entry.shortDescription),
            .whatItIs = QString::fromUtf8(entry.whatItIs),
            .whyThisTier = QString::fromUtf8(entry.whyThisTier),
            .ifYouDeleteIt = QString::fromUtf8(entry.ifYouDeleteIt),
            .allowedRoots = QStringList{root},
            .scan = [] { return QList<CleanupItem>{}; }}));
    }

    // These paths lie under the home but outside the category's root: home/Library/Caches/Google
    // is not below home/fixture-roots/user-caches. A clean therefore refuses them, which the done
    // screen's picture relies on to get its failures. The sizes run from large to small and add up
    // to 3,205,400,000 bytes. The third name is long on purpose, to show how a row copes with text
    // that does not fit.
    const QString caches = QStringLiteral("/Library/Caches/");
    categories[0]->setItems({
        file(home, caches + QStringLiteral("com.spotify.client"), 1'840'000'000),
        file(home, caches + QStringLiteral("Google"), 912'400'000),
        file(home,
             caches + QStringLiteral("com.example.an-application-with-a-very-long-bundle-"
                                     "identifier-that-does-not-fit-on-one-line-of-the-"
                                     "row.helper.renderer.shared-cache"),
             356'000'000),
        file(home, caches + QStringLiteral("com.apple.Safari"), 84'300'000),
        file(home, caches + QStringLiteral("pip"), 12'700'000),
    });
    // Two finds of 220,000,000 and 3,100,000 bytes, 223,100,000 together. The next category, index
    // 2, is skipped on purpose.
    categories[1]->setItems({
        file(home, QStringLiteral("/Library/Logs/JetBrains"), 220'000'000),
        file(home, QStringLiteral("/Library/Logs/zoom.us"), 3'100'000),
    });
    // Temporary Files found nothing: no row for it.
    categories[3]->setItems({
        {home + QStringLiteral("/.Trash"), home + QStringLiteral("/.Trash"),
         home + QStringLiteral("/.Trash"), 2'310'000'000, CleanupActions::EmptyTrashDirect{}, true},
    });
    // Even the system-wide cache is placed under the temporary home, at
    // home/system/Library/Caches. Like the Trash folder before it, its action removes for good
    // instead of moving to the Trash, so selecting either one gives the confirmation sheet a
    // permanent removal to ask about.
    categories[4]->setItems({
        file(home, QStringLiteral("/system/Library/Caches/com.apple.iconservices.store"),
             148'000'000, CleanupActions::AdminPermanentDelete{}),
    });
    // The first two snapshots have no path, so they are known by an id made of "snapshot-" and the
    // date, while the action carries the date alone: 2025-03-01-140509 for the first. Its size of
    // 0 and the 5,000,000,000 of the second show a row with and without a size to report. The
    // third has a path but is marked as not actionable, and its long name carries the reason.
    categories[5]->setItems({
        {QStringLiteral("snapshot-2025-03-01-140509"),
         QStringLiteral("Snapshot from 2025-03-01-140509"), std::nullopt, 0,
         CleanupActions::TmutilSnapshot{QStringLiteral("2025-03-01-140509")}, true},
        {QStringLiteral("snapshot-2025-03-01-150512"),
         QStringLiteral("Snapshot from 2025-03-01-150512"), std::nullopt, 5'000'000'000,
         CleanupActions::TmutilSnapshot{QStringLiteral("2025-03-01-150512")}, true},
        {home + QStringLiteral("/held"),
         QStringLiteral("Snapshot from 2025-03-01-160530 \u2014 still being written by a "
                        "running backup, so it can only be shown, not removed, until the backup "
                        "finishes"),
         home + QStringLiteral("/held"), 1'200'000'000, CleanupActions::Trash{}, false},
    });
    // At 64,200,000,000 bytes this is far beyond a 32-bit integer, so sizes must stay qint64 all
    // the way to the screen. The name shown is the backup folder's own, the last part of the path.
    categories[6]->setItems({
        file(home,
             QStringLiteral("/Library/Application Support/MobileSync/Backup/"
                            "00008110-001A2D3E0C8B801E"),
             64'200'000'000),
    });
    // The one find in the Advanced tier, named "vms" after the last part of its path. Selecting it
    // puts a category that is not rated Safe on the confirmation sheet.
    categories[7]->setItems({
        file(home, QStringLiteral("/Library/Containers/com.docker.docker/Data/vms"),
             41'900'000'000),
    });
    // Ownership of the categories moves to the caller, so pointers to them stay valid only as long
    // as the caller keeps them.
    return categories;
}

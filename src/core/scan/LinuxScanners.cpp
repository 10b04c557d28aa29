// The Linux scan routines of the user's own folders: the caches in the cache
// home (apps, thumbnails, browsers, developer tools) and the trash folders.
// The temporary files are LinuxTemporaryFiles.cpp's, the system's data
// LinuxSystemScanners.cpp's.
#include "core/scan/LinuxScanners.h"

#include "core/scan/LinuxScanSupport.h"
#include "core/scan/ScanHelpers.h"
#include "core/scan/ScanListing.h"
#include "platform/FileSystem.h"
#include "platform/trash/FreedesktopTrash.h"

#include <QFile>

#include <array>

using ScanHelpers::Candidate;
using namespace LinuxScanSupport;

namespace {

using CleanupActions::Trash;

// ---- Browsers

struct Browser {
    const char *label;
    // Relative to the cache home, or to the home when `inHome`.
    const char *folder;
    bool inHome;
    // Chooses which cache folder names browserCaches looks for in each profile.
    bool firefox;
};

// The first path component of each row under the cache home must also be in
// namesOwnedElsewhereInCacheHome, or the app caches would offer the same folder a second time. The
// snap and Flatpak rows start at the home because those packages keep a cache of their own outside
// the cache home.
constexpr std::array<Browser, 8> browsers{{
    {"Firefox", "mozilla/firefox", false, true},
    {"Firefox (snap)", "snap/firefox/common/.cache/mozilla/firefox", true, true},
    {"Firefox (Flatpak)", ".var/app/org.mozilla.firefox/cache/mozilla/firefox", true, true},
    {"Chromium", "chromium", false, false},
    {"Chrome", "google-chrome", false, false},
    {"Brave", "BraveSoftware/Brave-Browser", false, false},
    {"Edge", "microsoft-edge", false, false},
    {"Vivaldi", "vivaldi", false, false},
}};

QString browserFolder(const Browser &browser, const LinuxLocations &locations) {
    return joinPath(browser.inHome ? locations.home : locations.cacheHome,
                    QString::fromLatin1(browser.folder));
}

// ---- Developer tools

// A tool's cache: the folder as one item (inside `root`), or each of its
// children (the folder is then the root).
struct ToolCache {
    QString folder;
    bool wholeFolder;
};

// Folders are written without a trailing slash, since parentOf cuts at the last one. A new row
// with wholeFolder set that lies directly in the cache home also needs its name in
// namesOwnedElsewhereInCacheHome; so does a row whose children are listed, as with "JetBrains".
QList<ToolCache> toolCaches(const LinuxLocations &locations) {
    const QString &home = locations.home;
    const QString &cache = locations.cacheHome;
    return {
        {home + QStringLiteral("/.npm/_cacache"), true},
        {cache + QStringLiteral("/pip"), true},
        {cache + QStringLiteral("/yarn"), true},
        {cache + QStringLiteral("/pnpm"), true},
        {locations.dataHome + QStringLiteral("/pnpm/store"), true},
        {home + QStringLiteral("/.cargo/registry/cache"), false},
        {home + QStringLiteral("/go/pkg/mod/cache/download"), true},
        {cache + QStringLiteral("/go-build"), true},
        {home + QStringLiteral("/.gradle/caches"), false},
        {home + QStringLiteral("/.m2/repository"), true},
        {cache + QStringLiteral("/ccache"), true},
        {home + QStringLiteral("/.ccache"), false},
        {cache + QStringLiteral("/JetBrains"), false},
    };
}

// Works on the text alone and does not look at the disk: "/home/ann/.npm/_cacache" gives
// "/home/ann/.npm".
QString parentOf(const QString &path) {
    return path.left(path.lastIndexOf(QLatin1Char('/')));
}

// An item must lie strictly inside its root, so a folder offered whole needs its parent as the
// root, while a folder whose children are offered can be the root itself. For "pip" the root is
// thus the cache home; for ".gradle/caches" it is that folder.
QString rootOf(const ToolCache &tool) {
    return tool.wholeFolder ? parentOf(tool.folder) : tool.folder;
}
} // namespace

// These are compared as whole names with the direct children of the cache home, so a nested
// browser folder is listed by its first component: "mozilla" stands for "mozilla/firefox".
QStringList LinuxScanners::namesOwnedElsewhereInCacheHome() {
    return {QStringLiteral("thumbnails"),    QStringLiteral("mozilla"),
            QStringLiteral("chromium"),      QStringLiteral("google-chrome"),
            QStringLiteral("BraveSoftware"), QStringLiteral("microsoft-edge"),
            QStringLiteral("vivaldi"),       QStringLiteral("pip"),
            QStringLiteral("yarn"),          QStringLiteral("pnpm"),
            QStringLiteral("go-build"),      QStringLiteral("ccache"),
            QStringLiteral("JetBrains")};
}

QList<CleanupItem> LinuxScanners::appCaches(const LinuxLocations &locations) {
    return measuredWithFiles(childrenOf(locations.cacheHome, namesOwnedElsewhereInCacheHome()),
                             Trash{});
}

QList<CleanupItem> LinuxScanners::thumbnails(const LinuxLocations &locations) {
    return measuredWithFiles(childrenOf(locations.cacheHome + QStringLiteral("/thumbnails")),
                             Trash{});
}

// Built from the table without looking at the disk, so browsers that are not installed have their
// roots listed too. It shares browserFolder with browserCaches, which keeps the roots and the
// items found under them in step.
QStringList LinuxScanners::browserCacheRoots(const LinuxLocations &locations) {
    QStringList roots;
    for (const Browser &browser : browsers)
        roots << browserFolder(browser, locations);
    return roots;
}

QList<CleanupItem> LinuxScanners::browserCaches(const LinuxLocations &locations) {
    QList<Candidate> candidates;
    for (const Browser &browser : browsers) {
        const QString folder = browserFolder(browser, locations);
        const QString label = QString::fromLatin1(browser.label);
        // Each child of the browser's folder is tried as a profile; one without the expected cache
        // folders adds no candidate.
        for (const Candidate &profile : childrenOf(folder)) {
            const QList<std::pair<QString, QString>> caches =
                browser.firefox
                    ? QList<std::pair<QString, QString>>{{QStringLiteral("cache2"), QString()}}
                    : QList<std::pair<QString, QString>>{
                          {QStringLiteral("Cache"), QString()},
                          {QStringLiteral("Code Cache"), QStringLiteral(" (code cache)")}};
            // The suffix tells apart two caches of one profile: "Chrome — Default" and "Chrome —
            // Default (code cache)".
            for (const auto &[name, suffix] : caches) {
                const QString cache = joinPath(profile.path, name);
                // Checked against the browser's folder rather than the profile, because that
                // folder is the root browserCacheRoots declares.
                if (fileExists(cache) && ScanListing::staysInside(cache, folder))
                    candidates.append(
                        {cache, label + QStringLiteral(" — ") + profile.displayName + suffix});
            }
        }
    }
    return measuredWithFiles(candidates, Trash{});
}

QStringList LinuxScanners::developerToolRoots(const LinuxLocations &locations) {
    QStringList roots;
    for (const ToolCache &tool : toolCaches(locations)) {
        // Several tools share a root: pip, Yarn, pnpm, go-build and ccache in the cache home all
        // give the cache home, which is listed once.
        if (!roots.contains(rootOf(tool)))
            roots << rootOf(tool);
    }
    return roots;
}

QList<CleanupItem> LinuxScanners::developerToolCaches(const LinuxLocations &locations) {
    QList<Candidate> candidates;
    for (const ToolCache &tool : toolCaches(locations)) {
        if (tool.wholeFolder) {
            // childrenOf makes this inside check for the other kind of tool; a folder offered
            // whole does not pass through it, so the check is made here.
            if (fileExists(tool.folder) && ScanListing::staysInside(tool.folder, rootOf(tool)))
                candidates.append({tool.folder, withTilde(tool.folder, locations.home)});
            continue;
        }
        // The child's own name is replaced by its path, since a bare name such as "8.5" would not
        // tell which tool it belongs to; "~/.gradle/caches/8.5" does.
        for (const Candidate &child : childrenOf(tool.folder))
            candidates.append({child.path, withTilde(child.path, locations.home)});
    }
    return measuredWithFiles(candidates, Trash{});
}

QList<CleanupItem> LinuxScanners::trashFolders(const LinuxLocations &locations) {
    // The home trash lies in the data home; the mount table is where the other file systems are
    // read from. Both are passed as bytes in the file system's encoding.
    const FreedesktopTrash trash(QFile::encodeName(locations.dataHome + QStringLiteral("/Trash")),
                                 QFile::encodeName(locations.mountTable));
    QList<CleanupItem> items;
    for (const QByteArray &folder : trash.folders()) {
        const QString path = QFile::decodeName(folder);
        // A folder name that does not survive decoding and encoding again would make the item's
        // path point somewhere other than the folder found, so such a folder is left out.
        if (QFile::encodeName(path) != folder)
            continue;
        // The entries of "files/" as the scan sees them now; an empty trash
        // gives nothing, whatever its folders and records measure.
        if (std::optional<CleanupItem> item =
                ScanHelpers::trashFolderItem(path, TrashLayout::Freedesktop)) {
            // The item is named by its path, which tells the home trash from those on other
            // mounts.
            item->displayName = withTilde(path, locations.home);
            items.append(std::move(*item));
        }
    }
    return items;
}

#include "core/scan/LinuxScanners.h"

#include "core/scan/LinuxToolOutput.h"
#include "core/scan/ScanHelpers.h"
#include "core/scan/ScanListing.h"
#include "platform/diskusage/DiskUsage.h"
#include "platform/FileSystem.h"
#include "platform/fs/FileAccess.h"
#include "platform/Platform.h"
#include "platform/ProcessRunner.h"
#include "platform/trash/FreedesktopTrash.h"
#include "platform/XdgFolders.h"

#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

#include <array>

using ScanHelpers::Candidate;

namespace {

using CleanupActions::AdminPermanentDelete;
using CleanupActions::ToolCommand;
using CleanupActions::Trash;

std::optional<struct stat> statusOf(const QString &path) {
    return FileAccess::statusOf(QFile::encodeName(path));
}

bool isRegularFile(const QString &path) {
    const std::optional<struct stat> status = statusOf(path);
    return status && S_ISREG(status->st_mode);
}

// Measured items of the candidates that hold any file, in size order.
QList<CleanupItem> measuredWithFiles(const QList<Candidate> &candidates,
                                     const CleanupAction &action) {
    QList<Candidate> holding;
    for (const Candidate &candidate : candidates) {
        if (ScanListing::holdsFiles(candidate.path))
            holding.append(candidate);
    }
    return ScanHelpers::sortedBySize(ScanHelpers::measuredItems(holding, action));
}

// Every child of `folder` that stays inside it, named by its last component
// unless `displayName` says otherwise.
QList<Candidate> childrenOf(const QString &folder, const QStringList &except = {}) {
    QList<Candidate> candidates;
    for (const QString &name : ScanListing::entryNames(folder)) {
        if (except.contains(name))
            continue;
        const QString child = joinPath(folder, name);
        if (ScanListing::staysInside(child, folder))
            candidates.append({child, name});
    }
    return candidates;
}

QString withTilde(const QString &path, const QString &home) {
    const QString prefix = home + QLatin1Char('/');
    return path.startsWith(prefix) ? QStringLiteral("~/") + path.mid(prefix.size()) : path;
}

// The sum of the measured sizes of `files`.
qint64 totalSize(const QStringList &files) {
    qint64 total = 0;
    for (const qint64 size : diskUsageBytesOfEach(files))
        total += size;
    return total;
}

// ---- Browsers

struct Browser {
    const char *label;
    // Relative to the cache home, or to the home when `inHome`.
    const char *folder;
    bool inHome;
    bool firefox;
};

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

QString parentOf(const QString &path) {
    return path.left(path.lastIndexOf(QLatin1Char('/')));
}

QString rootOf(const ToolCache &tool) {
    return tool.wholeFolder ? parentOf(tool.folder) : tool.folder;
}

// ---- Temporary files

bool isSessionEntry(const QString &name) {
    // Folders and files the desktop session, its agents and the system keep
    // in the temporary folder while the session runs.
    static const QRegularExpression session(QStringLiteral(
        "\\A(?:\\.(?:X11|ICE|XIM|font|Test)-unix|\\.X[0-9]+-lock|systemd-private-.*|ssh-.*|"
        "gpg-.*|runtime-.*|pulse-.*|dbus-.*|tmux-[0-9]+|screen|krb5cc.*|xauth.*|\\.?xfsm-.*|"
        "sddm-.*|lightdm.*|config-err-.*|snap-private-tmp|tracker-extract-.*|\\.?kde.*|"
        "plasma-.*|gdm.*|\\.gdm.*|orbit-.*|keyring-.*|mutter-.*|xdg-.*)\\z"));
    return session.match(name).hasMatch();
}

bool isSpecial(mode_t mode) {
    return S_ISSOCK(mode) || S_ISFIFO(mode) || S_ISCHR(mode) || S_ISBLK(mode);
}

// Whether a folder directly holds a socket or FIFO: a server or pipe lives
// there.
bool holdsEndpoints(const QString &folder) {
    for (const QString &name : ScanListing::entryNames(folder)) {
        const std::optional<struct stat> status = statusOf(joinPath(folder, name));
        if (status && (S_ISSOCK(status->st_mode) || S_ISFIFO(status->st_mode)))
            return true;
    }
    return false;
}

bool isInUse(const QString &path, const QStringList &inUse) {
    const QString inside = path + QLatin1Char('/');
    for (const QString &open : inUse) {
        if (open == path || open.startsWith(inside))
            return true;
    }
    return false;
}

QStringList documentFolders(const QString &home) {
    QStringList folders;
    for (const char *name : {"Documents", "Desktop", "Downloads", "Pictures", "Music", "Videos",
                             "Public", "Templates", "Projects", "src"})
        folders << home + QLatin1Char('/') + QString::fromLatin1(name);
    // The user's own names for them (user-dirs.dirs: XDG_..._DIR="$HOME/...").
    QFile dirs(XdgFolders::configHome(home) + QStringLiteral("/user-dirs.dirs"));
    if (dirs.open(QIODevice::ReadOnly)) {
        static const QRegularExpression line(
            QStringLiteral("^XDG_[A-Z]+_DIR=\"\\$HOME/([^\"]+)\"$"),
            QRegularExpression::MultilineOption);
        const QString text = QString::fromUtf8(dirs.read(64 * 1024));
        for (auto it = line.globalMatch(text); it.hasNext();)
            folders << home + QLatin1Char('/') + it.next().captured(1);
    }
    return folders;
}

bool isInsideOrEqual(const QString &path, const QString &folder) {
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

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
        for (const Candidate &profile : childrenOf(folder)) {
            const QList<std::pair<QString, QString>> caches =
                browser.firefox
                    ? QList<std::pair<QString, QString>>{{QStringLiteral("cache2"), QString()}}
                    : QList<std::pair<QString, QString>>{
                          {QStringLiteral("Cache"), QString()},
                          {QStringLiteral("Code Cache"), QStringLiteral(" (code cache)")}};
            for (const auto &[name, suffix] : caches) {
                const QString cache = joinPath(profile.path, name);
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
        if (!roots.contains(rootOf(tool)))
            roots << rootOf(tool);
    }
    return roots;
}

QList<CleanupItem> LinuxScanners::developerToolCaches(const LinuxLocations &locations) {
    QList<Candidate> candidates;
    for (const ToolCache &tool : toolCaches(locations)) {
        if (tool.wholeFolder) {
            if (fileExists(tool.folder) && ScanListing::staysInside(tool.folder, rootOf(tool)))
                candidates.append({tool.folder, withTilde(tool.folder, locations.home)});
            continue;
        }
        for (const Candidate &child : childrenOf(tool.folder))
            candidates.append({child.path, withTilde(child.path, locations.home)});
    }
    return measuredWithFiles(candidates, Trash{});
}

QStringList LinuxScanners::crashReportRoots(const LinuxLocations &locations) {
    return {locations.crashFolder, locations.coredumpFolder};
}

QList<CleanupItem> LinuxScanners::crashReports(const LinuxLocations &locations) {
    QList<Candidate> reports;
    for (const Candidate &entry : childrenOf(locations.crashFolder)) {
        const std::optional<struct stat> status = statusOf(entry.path);
        if (status && S_ISREG(status->st_mode) && status->st_uid == locations.userId)
            reports.append(entry);
    }
    QList<Candidate> dumps;
    for (const Candidate &entry : childrenOf(locations.coredumpFolder)) {
        if (LinuxToolOutput::coredumpOwner(entry.displayName) == locations.userId &&
            isRegularFile(entry.path))
            dumps.append(entry);
    }
    return ScanHelpers::sortedBySize(measuredWithFiles(reports, Trash{}) +
                                     measuredWithFiles(dumps, AdminPermanentDelete{}));
}

QStringList LinuxScanners::logRoots(const LinuxLocations &locations) {
    return {locations.dataHome + QStringLiteral("/xorg"), locations.systemLogFolder};
}

QList<CleanupItem> LinuxScanners::logs(const LinuxLocations &locations) {
    QList<Candidate> sessionLogs;
    for (const Candidate &entry : childrenOf(locations.dataHome + QStringLiteral("/xorg"))) {
        if (entry.displayName.endsWith(QLatin1String(".old")) && isRegularFile(entry.path))
            sessionLogs.append(entry);
    }
    QList<Candidate> systemLogs;
    // Three levels at most ("/var/log/apache2/error.log.1"), never into the
    // journal's folder, never through a link.
    QList<std::pair<QString, int>> pending{{locations.systemLogFolder, 0}};
    while (!pending.isEmpty()) {
        const auto [folder, depth] = pending.takeLast();
        for (const Candidate &entry : childrenOf(folder)) {
            const std::optional<struct stat> status = statusOf(entry.path);
            if (!status)
                continue;
            if (S_ISDIR(status->st_mode)) {
                if (depth < 2 && entry.path != locations.journalFolder)
                    pending.append({entry.path, depth + 1});
            } else if (S_ISREG(status->st_mode) &&
                       LinuxToolOutput::isRotatedLogName(entry.displayName)) {
                systemLogs.append({entry.path, entry.path});
            }
        }
    }
    return ScanHelpers::sortedBySize(measuredWithFiles(sessionLogs, Trash{}) +
                                     measuredWithFiles(systemLogs, AdminPermanentDelete{}));
}

QStringList LinuxScanners::trustedTemporaryFolders(const LinuxLocations &locations) {
    const Platform &platform = Platform::current();
    const QString home = platform.normalisedPath(locations.home);
    QStringList documents;
    for (const QString &folder : documentFolders(locations.home)) {
        const QString normalised = platform.normalisedPath(folder);
        if (!normalised.isEmpty())
            documents << normalised;
    }
    QStringList trusted;
    for (const QString &candidate : {locations.temporaryFolder, locations.sharedTemporaryFolder}) {
        const QString folder = platform.normalisedPath(candidate);
        if (folder.isEmpty() || folder == QLatin1String("/") || home.isEmpty() ||
            trusted.contains(folder))
            continue;
        const std::optional<struct stat> found =
            FileAccess::statusThrough(QFile::encodeName(folder));
        if (!found || !S_ISDIR(found->st_mode))
            continue;
        const struct stat &status = *found;
        // Never the home or a folder that holds it, never a folder of
        // documents, one inside such a folder or one holding one.
        if (isInsideOrEqual(home, folder))
            continue;
        bool nearDocuments = false;
        for (const QString &document : documents)
            nearDocuments = nearDocuments || isInsideOrEqual(document, folder) ||
                            isInsideOrEqual(folder, document);
        if (nearDocuments)
            continue;
        // Inside the home only a folder named as temporary: ~/.ssh is not one.
        if (folder.startsWith(home + QLatin1Char('/'))) {
            const QString name = lastPathComponent(folder).toLower();
            if (!name.contains(QLatin1String("tmp")) && !name.contains(QLatin1String("temp")))
                continue;
        }
        const bool shared = (status.st_mode & S_ISVTX) && (status.st_mode & S_IWOTH);
        const bool ownPrivate =
            status.st_uid == locations.userId && !(status.st_mode & (S_IWGRP | S_IWOTH));
        if (shared || ownPrivate)
            trusted << folder;
    }
    return trusted;
}

QStringList LinuxScanners::pathsInUse(const QString &processFolder) {
    static const QRegularExpression number(QStringLiteral("\\A[0-9]+\\z"));
    const auto target = [](const QString &link) {
        QString path = QFile::symLinkTarget(link);
        // The kernel marks a removed file; what is left is still in use.
        if (path.endsWith(QLatin1String(" (deleted)")))
            path.chop(10);
        return path;
    };
    QStringList paths;
    for (const QString &process : ScanListing::entryNames(processFolder)) {
        if (!number.match(process).hasMatch())
            continue;
        const QString folder = joinPath(processFolder, process);
        paths << target(folder + QStringLiteral("/cwd"));
        const QString descriptors = folder + QStringLiteral("/fd");
        for (const QString &descriptor : ScanListing::entryNames(descriptors))
            paths << target(joinPath(descriptors, descriptor));
    }
    paths.removeIf([](const QString &path) { return !path.startsWith(QLatin1Char('/')); });
    paths.removeDuplicates();
    return paths;
}

QList<CleanupItem> LinuxScanners::temporaryFiles(const LinuxLocations &locations) {
    const QStringList folders = trustedTemporaryFolders(locations);
    if (folders.isEmpty())
        return {};
    const QStringList inUse = pathsInUse(locations.processFolder);
    QList<Candidate> candidates;
    for (const QString &folder : folders) {
        for (const Candidate &entry : childrenOf(folder)) {
            const std::optional<struct stat> status = statusOf(entry.path);
            if (!status || status->st_uid != locations.userId || isSpecial(status->st_mode) ||
                isSessionEntry(entry.displayName) || isInUse(entry.path, inUse))
                continue;
            if (S_ISDIR(status->st_mode) && holdsEndpoints(entry.path))
                continue;
            candidates.append(entry);
        }
    }
    return measuredWithFiles(candidates, Trash{});
}

QList<CleanupItem> LinuxScanners::trashFolders(const LinuxLocations &locations) {
    const FreedesktopTrash trash(QFile::encodeName(locations.dataHome + QStringLiteral("/Trash")),
                                 QFile::encodeName(locations.mountTable));
    QList<CleanupItem> items;
    for (const QByteArray &folder : trash.folders()) {
        const QString path = QFile::decodeName(folder);
        if (QFile::encodeName(path) != folder)
            continue;
        // The entries of "files/" as the scan sees them now; an empty trash
        // gives nothing, whatever its folders and records measure.
        if (std::optional<CleanupItem> item =
                ScanHelpers::trashFolderItem(path, TrashLayout::Freedesktop)) {
            item->displayName = withTilde(path, locations.home);
            items.append(std::move(*item));
        }
    }
    return items;
}

QList<CleanupItem> LinuxScanners::systemJournal(const LinuxLocations &locations) {
    QStringList archived;
    QStringList folders{locations.journalFolder};
    for (const Candidate &entry : childrenOf(locations.journalFolder)) {
        const std::optional<struct stat> status = statusOf(entry.path);
        if (status && S_ISDIR(status->st_mode))
            folders << entry.path;
    }
    for (const QString &folder : folders) {
        for (const Candidate &entry : childrenOf(folder)) {
            if (LinuxToolOutput::isArchivedJournalName(entry.displayName) &&
                isRegularFile(entry.path))
                archived << entry.path;
        }
    }
    const qint64 size = totalSize(archived);
    if (size <= 0)
        return {};
    const QString count = QString::number(archived.size());
    return {{QStringLiteral("journal-archived"),
             count + (archived.size() == 1 ? QStringLiteral(" archived journal file")
                                           : QStringLiteral(" archived journal files")),
             std::nullopt, size, ToolCommand{ToolCommand::Command::VacuumJournal, {}, {}}, true}};
}

QList<CleanupItem> LinuxScanners::packageCache(const LinuxLocations &locations) {
    const SystemTools &tools = Platform::current().tools();
    QList<CleanupItem> items;
    const auto add = [&items](const QString &id, const QString &manager, qsizetype packages,
                              const QStringList &files, ToolCommand::Command command) {
        const qint64 size = totalSize(files);
        if (size <= 0)
            return;
        items.append({id,
                      QString::number(packages) +
                          (packages == 1 ? QStringLiteral(" downloaded package (")
                                         : QStringLiteral(" downloaded packages (")) +
                          manager + QLatin1Char(')'),
                      std::nullopt, size, ToolCommand{command, {}, {}}, true});
    };
    if (fileExists(tools.aptGet)) {
        // What "apt-get clean" removes: every file in the archives and their
        // "partial" folder but the lock. Shown while any package is there.
        QStringList files;
        int packages = 0;
        for (const QString &folder : QStringList{
                 locations.aptArchives, locations.aptArchives + QStringLiteral("/partial")}) {
            for (const Candidate &entry : childrenOf(folder)) {
                if (entry.displayName == QLatin1String("lock") || !isRegularFile(entry.path))
                    continue;
                files << entry.path;
                if (entry.displayName.endsWith(QLatin1String(".deb")))
                    ++packages;
            }
        }
        if (packages > 0)
            add(QStringLiteral("apt-archives"), QStringLiteral("apt"), packages, files,
                ToolCommand::Command::CleanAptCache);
    }
    if (fileExists(tools.dnf)) {
        QStringList files;
        for (const Candidate &repository : childrenOf(locations.dnfCache)) {
            for (const Candidate &entry :
                 childrenOf(repository.path + QStringLiteral("/packages"))) {
                if (entry.displayName.endsWith(QLatin1String(".rpm")) && isRegularFile(entry.path))
                    files << entry.path;
            }
        }
        add(QStringLiteral("dnf-packages"), QStringLiteral("dnf"), files.size(), files,
            ToolCommand::Command::CleanDnfCache);
    }
    if (fileExists(tools.pacman)) {
        // What "pacman -Sc" removes with its default answers: the packages
        // (and their signatures) of versions that are not installed now.
        const QStringList installed = ScanListing::entryNames(locations.pacmanDatabase);
        QStringList files;
        int packages = 0;
        for (const Candidate &entry : childrenOf(locations.pacmanCache)) {
            const std::optional<QString> package =
                LinuxToolOutput::pacmanPackageOf(entry.displayName);
            if (!package || installed.contains(*package) || !isRegularFile(entry.path))
                continue;
            files << entry.path;
            if (!entry.displayName.endsWith(QLatin1String(".sig")))
                ++packages;
        }
        if (packages > 0)
            add(QStringLiteral("pacman-packages"), QStringLiteral("pacman"), packages, files,
                ToolCommand::Command::CleanPacmanCache);
    }
    return items;
}

QList<CleanupItem> LinuxScanners::snapRevisions(const LinuxLocations &locations) {
    const QString snap = Platform::current().tools().snap;
    if (!fileExists(snap))
        return {};
    const ProcessOutput output =
        runShellCapturingStderr(snap, {QStringLiteral("list"), QStringLiteral("--all")});
    if (output.status != 0)
        return {};
    const QList<LinuxToolOutput::SnapRevision> revisions =
        LinuxToolOutput::parseDisabledSnapRevisions(output.standardOutput);
    QStringList files;
    for (const LinuxToolOutput::SnapRevision &revision : revisions)
        files << locations.snapFolder + QLatin1Char('/') + revision.name + QLatin1Char('_') +
                     revision.revision + QStringLiteral(".snap");
    const QList<qint64> sizes = diskUsageBytesOfEach(files);
    QList<CleanupItem> items;
    for (qsizetype i = 0; i < revisions.size(); ++i) {
        const LinuxToolOutput::SnapRevision &revision = revisions[i];
        if (sizes[i] <= 0)
            continue;
        items.append(
            {QStringLiteral("snap:") + revision.name + QLatin1Char(':') + revision.revision,
             revision.name + QStringLiteral(" — revision ") + revision.revision, std::nullopt,
             sizes[i],
             ToolCommand{ToolCommand::Command::RemoveSnapRevision, revision.name,
                         revision.revision},
             true});
    }
    return ScanHelpers::sortedBySize(items);
}

QList<CleanupItem> LinuxScanners::unusedFlatpakRuntimes(const LinuxLocations &locations) {
    using LinuxToolOutput::FlatpakRef;
    const QString flatpak = Platform::current().tools().flatpak;
    if (!fileExists(flatpak))
        return {};
    QStringList outputs;
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("list"), QStringLiteral("--runtime"), QStringLiteral("--all"),
                      QStringLiteral("--columns=ref,installation")},
          QStringList{QStringLiteral("list"), QStringLiteral("--app"), QStringLiteral("--all"),
                      QStringLiteral("--columns=ref,installation,runtime")},
          QStringList{QStringLiteral("pin"), QStringLiteral("--user")},
          QStringList{QStringLiteral("pin"), QStringLiteral("--system")}}) {
        const ProcessOutput output = runShellCapturingStderr(flatpak, arguments);
        if (output.status != 0)
            return {};
        outputs << output.standardOutput;
    }
    const auto folderOf = [&locations](const FlatpakRef &ref) -> QString {
        const QString installation = ref.installation == FlatpakRef::Installation::System
                                         ? locations.flatpakSystemFolder
                                         : locations.dataHome + QStringLiteral("/flatpak");
        return installation + QLatin1Char('/') + ref.kind + QLatin1Char('/') + ref.id +
               QLatin1Char('/') + ref.arch + QLatin1Char('/') + ref.branch;
    };
    const auto metadataOf = [&folderOf](const FlatpakRef &ref) {
        QFile file(folderOf(ref) + QStringLiteral("/active/metadata"));
        if (!file.open(QIODevice::ReadOnly))
            return LinuxToolOutput::FlatpakMetadata{};
        return LinuxToolOutput::parseFlatpakMetadata(QString::fromUtf8(file.read(256 * 1024)));
    };
    const QList<FlatpakRef> unused = LinuxToolOutput::unusedFlatpakRuntimes(
        LinuxToolOutput::parseFlatpakList(outputs[0], QStringLiteral("runtime")),
        LinuxToolOutput::parseFlatpakList(outputs[1], QStringLiteral("app")),
        LinuxToolOutput::parseFlatpakPins(outputs[2]),
        LinuxToolOutput::parseFlatpakPins(outputs[3]), metadataOf);
    QStringList folders;
    for (const FlatpakRef &ref : unused)
        folders << folderOf(ref);
    const QList<qint64> sizes = diskUsageBytesOfEach(folders);
    QList<CleanupItem> items;
    for (qsizetype i = 0; i < unused.size(); ++i) {
        if (sizes[i] <= 0)
            continue;
        const FlatpakRef &ref = unused[i];
        const bool system = ref.installation == FlatpakRef::Installation::System;
        items.append(
            {QStringLiteral("flatpak:") +
                 (system ? QStringLiteral("system:") : QStringLiteral("user:")) + ref.ref(),
             ref.id + QStringLiteral(" — ") + ref.branch + QStringLiteral(" (") + ref.arch +
                 (system ? QStringLiteral(", for all users)") : QStringLiteral(", just for you)")),
             std::nullopt, sizes[i],
             ToolCommand{system ? ToolCommand::Command::RemoveSystemFlatpakRuntime
                                : ToolCommand::Command::RemoveUserFlatpakRuntime,
                         ref.ref(),
                         {}},
             true});
    }
    return ScanHelpers::sortedBySize(items);
}

QList<CleanupItem> LinuxScanners::dockerData() {
    const QString docker = Platform::current().tools().docker;
    if (!fileExists(docker))
        return {};
    const ProcessOutput output =
        runShellCapturingStderr(docker, {QStringLiteral("system"), QStringLiteral("df")});
    if (output.status != 0)
        return {};
    using Kind = LinuxToolOutput::DockerReclaimable::Kind;
    QList<CleanupItem> items;
    for (const LinuxToolOutput::DockerReclaimable &found :
         LinuxToolOutput::parseDockerSystemDf(output.standardOutput)) {
        const auto [id, name, command] =
            found.kind == Kind::BuildCache
                ? std::tuple{QStringLiteral("docker-build-cache"), QStringLiteral("Build cache"),
                             ToolCommand::Command::PruneDockerBuildCache}
            : found.kind == Kind::Images ? std::tuple{QStringLiteral("docker-images"),
                                                      QStringLiteral("Images no container uses"),
                                                      ToolCommand::Command::PruneDockerImages}
                                         : std::tuple{QStringLiteral("docker-containers"),
                                                      QStringLiteral("Stopped containers"),
                                                      ToolCommand::Command::PruneDockerContainers};
        if (std::none_of(items.cbegin(), items.cend(),
                         [&id](const CleanupItem &item) { return item.id == id; }))
            items.append({id, name, std::nullopt, found.bytes, ToolCommand{command, {}, {}}, true});
    }
    return ScanHelpers::sortedBySize(items);
}

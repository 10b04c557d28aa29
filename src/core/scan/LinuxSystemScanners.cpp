// The Linux scan routines of the system's data: crash reports and core dumps,
// rotated logs, the journal's archives, package caches, disabled snap
// revisions and Docker's reclaimable data.
#include "core/scan/LinuxScanners.h"

#include "core/scan/LinuxScanSupport.h"
#include "core/scan/LinuxToolOutput.h"
#include "core/scan/ScanHelpers.h"
#include "core/scan/ScanListing.h"
#include "platform/diskusage/DiskUsage.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "platform/ProcessRunner.h"

#include <QFile>

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <tuple>

using ScanHelpers::Candidate;
using namespace LinuxScanSupport;

using CleanupActions::AdminPermanentDelete;
using CleanupActions::ToolCommand;
using CleanupActions::Trash;

QStringList LinuxScanners::crashReportRoots(const LinuxLocations &locations) {
    // Items from both folders are removed by path, so both have to be declared as roots.
    return {locations.crashFolder, locations.coredumpFolder};
}

// Collects two kinds of file with different tests of ownership and different ways of removal, then
// merges them into one list.
QList<CleanupItem> LinuxScanners::crashReports(const LinuxLocations &locations) {
    QList<Candidate> reports;
    for (const Candidate &entry : childrenOf(locations.crashFolder)) {
        // One status answers both questions, type and owner, so the two tests speak of the same
        // file.
        const std::optional<struct stat> status = statusOf(entry.path);
        if (status && S_ISREG(status->st_mode) && status->st_uid == locations.userId)
            reports.append(entry);
    }
    QList<Candidate> dumps;
    for (const Candidate &entry : childrenOf(locations.coredumpFolder)) {
        // The owner is taken from the dump's name, as the file's own owner is the system. The name
        // is tested first, so the status is read just for dumps that match the user.
        if (LinuxToolOutput::coredumpOwner(entry.displayName) == locations.userId &&
            isRegularFile(entry.path))
            dumps.append(entry);
    }
    // Each list is already sorted, but joining them is not enough: sizes 9, 2 and 5, 1 would stand
    // as 9, 2, 5, 1, so the whole is sorted again.
    return ScanHelpers::sortedBySize(measuredWithFiles(reports, Trash{}) +
                                     measuredWithFiles(dumps, AdminPermanentDelete{}));
}

QStringList LinuxScanners::logRoots(const LinuxLocations &locations) {
    // The first folder must stay the same as the one logs() lists for the session's logs, or those
    // items would fall outside their declared roots.
    return {locations.dataHome + QStringLiteral("/xorg"), locations.systemLogFolder};
}

QList<CleanupItem> LinuxScanners::logs(const LinuxLocations &locations) {
    QList<Candidate> sessionLogs;
    for (const Candidate &entry : childrenOf(locations.dataHome + QStringLiteral("/xorg"))) {
        // The ".old" ending is what keeps the current session's log out of the list.
        if (entry.displayName.endsWith(QLatin1String(".old")) && isRegularFile(entry.path))
            sessionLogs.append(entry);
    }
    QList<Candidate> systemLogs;
    // Three levels at most ("/var/log/apache2/error.log.1"), never into the
    // journal's folder, never through a link.
    QList<std::pair<QString, int>> pending{{locations.systemLogFolder, 0}};
    // Folders still to be read wait here with their depth, in place of recursion. The last one
    // added is read first; the order does not matter because the result is sorted by size.
    while (!pending.isEmpty()) {
        const auto [folder, depth] = pending.takeLast();
        for (const Candidate &entry : childrenOf(folder)) {
            const std::optional<struct stat> status = statusOf(entry.path);
            // An entry can vanish between the listing and this check, since logs are rotated while
            // the scan runs.
            if (!status)
                continue;
            if (S_ISDIR(status->st_mode)) {
                // The log folder has depth 0, and folders are queued up to depth 2. So
                // "/var/log/a/b/x.log.1" is found, but a folder inside "b" is not entered. The
                // journal's folder is recognised by comparing text, so both locations must be
                // written with the same leading path. A link is neither a folder nor a regular
                // file here and is passed over.
                if (depth < 2 && entry.path != locations.journalFolder)
                    pending.append({entry.path, depth + 1});
            } else if (S_ISREG(status->st_mode) &&
                       LinuxToolOutput::isRotatedLogName(entry.displayName)) {
                // The full path serves as the name too, because names such as "error.log.1" can
                // occur in several folders.
                systemLogs.append({entry.path, entry.path});
            }
        }
    }
    return ScanHelpers::sortedBySize(measuredWithFiles(sessionLogs, Trash{}) +
                                     measuredWithFiles(systemLogs, AdminPermanentDelete{}));
}

// Gives at most one item, because the vacuum works on the journal as a whole and not on chosen
// files. The files are listed here just to count and measure them.
QList<CleanupItem> LinuxScanners::systemJournal(const LinuxLocations &locations) {
    QStringList archived;
    // Archived files are looked for in the journal folder itself and one level down, in its direct
    // subfolders.
    QStringList folders{locations.journalFolder};
    for (const Candidate &entry : childrenOf(locations.journalFolder)) {
        const std::optional<struct stat> status = statusOf(entry.path);
        if (status && S_ISDIR(status->st_mode))
            folders << entry.path;
    }
    for (const QString &folder : folders) {
        for (const Candidate &entry : childrenOf(folder)) {
            // The name decides that a file is archived, which keeps journals still being written
            // out of the count and the size.
            if (LinuxToolOutput::isArchivedJournalName(entry.displayName) &&
                isRegularFile(entry.path))
                archived << entry.path;
        }
    }
    const qint64 size = totalSize(archived);
    // Covers the case of no archived files as well, as the sum of an empty list is 0.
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
    // Shared ending for the three managers. The package count is passed apart from the files,
    // because the files may include signatures and other leftovers that count towards the size but
    // are not packages. A total of 0 adds no item.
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
    // The tool must exist because it does the cleaning; without it a leftover cache folder could
    // not be emptied this way.
    if (fileExists(tools.aptGet)) {
        // What "apt-get clean" removes: every file in the archives and their
        // "partial" folder but the lock. Shown while any package is there.
        QStringList files;
        int packages = 0;
        for (const QString &folder : QStringList{
                 locations.aptArchives, locations.aptArchives + QStringLiteral("/partial")}) {
            for (const Candidate &entry : childrenOf(folder)) {
                // The listing of the archives also gives the "partial" folder itself, which the
                // regular file test drops; its contents come from the second round of the loop.
                if (entry.displayName == QLatin1String("lock") || !isRegularFile(entry.path))
                    continue;
                files << entry.path;
                // Other files add to the size but not to the count: two ".deb" files and one
                // unfinished download give three measured files and "2 downloaded packages (apt)".
                if (entry.displayName.endsWith(QLatin1String(".deb")))
                    ++packages;
            }
        }
        // Leftover files without a single package do not make an item, even though they have a
        // size.
        if (packages > 0)
            add(QStringLiteral("apt-archives"), QStringLiteral("apt"), packages, files,
                ToolCommand::Command::CleanAptCache);
    }
    if (fileExists(tools.dnf)) {
        QStringList files;
        for (const Candidate &repository : childrenOf(locations.dnfCache)) {
            // Packages sit one level further down, in each repository's "packages" folder. Cache
            // entries without that folder add nothing, and the repositories' metadata beside it is
            // not measured.
            for (const Candidate &entry :
                 childrenOf(repository.path + QStringLiteral("/packages"))) {
                if (entry.displayName.endsWith(QLatin1String(".rpm")) && isRegularFile(entry.path))
                    files << entry.path;
            }
        }
        // Just ".rpm" files were gathered, so their number is also the package count. With none,
        // the total is 0 and no item is added.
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
            // A file whose name does not read as a package is skipped, and the cheap name tests
            // come before the status of the file.
            if (!package || installed.contains(*package) || !isRegularFile(entry.path))
                continue;
            files << entry.path;
            // A package with its signature gives two measured files but counts as one package.
            if (!entry.displayName.endsWith(QLatin1String(".sig")))
                ++packages;
        }
        // Signatures left without their packages are not worth an item of their own.
        if (packages > 0)
            add(QStringLiteral("pacman-packages"), QStringLiteral("pacman"), packages, files,
                ToolCommand::Command::CleanPacmanCache);
    }
    return items;
}

// Takes the list of disabled revisions from the tool and their sizes from the files on disk, since
// the revision is removed by command while the space it frees is that of its ".snap" file.
QList<CleanupItem> LinuxScanners::snapRevisions(const LinuxLocations &locations) {
    const QString snap = Platform::current().tools().snap;
    if (!fileExists(snap))
        return {};
    const ProcessOutput output =
        runShellCapturingStderr(snap, {QStringLiteral("list"), QStringLiteral("--all")});
    // Output of a failed run may be cut short, so it is not parsed at all.
    if (output.status != 0)
        return {};
    const QList<LinuxToolOutput::SnapRevision> revisions =
        LinuxToolOutput::parseDisabledSnapRevisions(output.standardOutput);
    QStringList files;
    // The file name is built from name and revision: "core20" with revision "1234" gives
    // "core20_1234.snap" in the snap folder.
    for (const LinuxToolOutput::SnapRevision &revision : revisions)
        files << locations.snapFolder + QLatin1Char('/') + revision.name + QLatin1Char('_') +
                     revision.revision + QStringLiteral(".snap");
    // Sizes are matched to revisions by position, so files must hold exactly one path per
    // revision, in the same order. That is why missing files are dropped in the loop below and not
    // before measuring.
    const QList<qint64> sizes = diskUsageBytesOfEach(files);
    QList<CleanupItem> items;
    for (qsizetype i = 0; i < revisions.size(); ++i) {
        const LinuxToolOutput::SnapRevision &revision = revisions[i];
        if (sizes[i] <= 0)
            continue;
        // The revision is part of the id because one snap can have several disabled revisions:
        // "snap:core20:1234" and "snap:core20:1200" are separate items. The command gets both
        // parts, so that it removes this revision and not the whole snap.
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

// Works in steps: ask for the runtimes, ask for the apps and pins, let LinuxToolOutput decide
// which runtimes are unused, then measure those on disk. Nothing is removed here; each item just
// carries the command for it.
QList<CleanupItem> LinuxScanners::unusedFlatpakRuntimes(const LinuxLocations &locations) {
    using LinuxToolOutput::FlatpakRef;
    const QString flatpak = Platform::current().tools().flatpak;
    if (!fileExists(flatpak))
        return {};
    // Keeps a failed run apart from one that answers with nothing: an empty list of pins is a
    // valid answer, while a failure has to stop the scan.
    const auto ask = [&flatpak](const QStringList &arguments) -> std::optional<QString> {
        const ProcessOutput output = runShellCapturingStderr(flatpak, arguments);
        if (output.status != 0)
            return std::nullopt;
        return output.standardOutput;
    };
    const std::optional<QString> runtimeList =
        ask({QStringLiteral("list"), QStringLiteral("--runtime"), QStringLiteral("--all"),
             QStringLiteral("--columns=ref,installation")});
    if (!runtimeList)
        return {};
    const QList<FlatpakRef> runtimes =
        LinuxToolOutput::parseFlatpakList(*runtimeList, QStringLiteral("runtime"));
    // With no runtime installed nothing can be unused: the apps and pins
    // are not asked for (each question starts flatpak anew).
    if (runtimes.isEmpty())
        return {};
    // The answers are used by position below: 0 is the apps, 1 the user's pins, 2 the system's
    // pins. Changing the order of the questions means changing those indexes too.
    QStringList outputs;
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("list"), QStringLiteral("--app"), QStringLiteral("--all"),
                      QStringLiteral("--columns=ref,installation,runtime")},
          QStringList{QStringLiteral("pin"), QStringLiteral("--user")},
          QStringList{QStringLiteral("pin"), QStringLiteral("--system")}}) {
        const std::optional<QString> output = ask(arguments);
        // Going on without one of these answers could make a runtime look unused when an app needs
        // it or the user pinned it, so a single failure gives no items.
        if (!output)
            return {};
        outputs << *output;
    }
    // Follows Flatpak's layout of installation, kind, id, architecture and branch, for example
    // "/var/lib/flatpak/runtime/org.gnome.Platform/x86_64/45". Used both to find the metadata and
    // to measure the size.
    const auto folderOf = [&locations](const FlatpakRef &ref) -> QString {
        const QString installation = ref.installation == FlatpakRef::Installation::System
                                         ? locations.flatpakSystemFolder
                                         : locations.dataHome + QStringLiteral("/flatpak");
        return installation + QLatin1Char('/') + ref.kind + QLatin1Char('/') + ref.id +
               QLatin1Char('/') + ref.arch + QLatin1Char('/') + ref.branch;
    };
    // A file that cannot be opened gives empty metadata instead of stopping the scan. At most 256
    // KiB are read, so an unexpectedly large file cannot fill the memory.
    const auto metadataOf = [&folderOf](const FlatpakRef &ref) {
        QFile file(folderOf(ref) + QStringLiteral("/active/metadata"));
        if (!file.open(QIODevice::ReadOnly))
            return LinuxToolOutput::FlatpakMetadata{};
        return LinuxToolOutput::parseFlatpakMetadata(QString::fromUtf8(file.read(256 * 1024)));
    };
    // The decision gets parsed lists and a function for the metadata, so knowledge of the folders
    // stays in this method.
    const QList<FlatpakRef> unused = LinuxToolOutput::unusedFlatpakRuntimes(
        runtimes, LinuxToolOutput::parseFlatpakList(outputs[0], QStringLiteral("app")),
        LinuxToolOutput::parseFlatpakPins(outputs[1]),
        LinuxToolOutput::parseFlatpakPins(outputs[2]), metadataOf);
    QStringList folders;
    for (const FlatpakRef &ref : unused)
        folders << folderOf(ref);
    // One size per unused runtime in the same order, as the loop pairs them by index.
    const QList<qint64> sizes = diskUsageBytesOfEach(folders);
    QList<CleanupItem> items;
    for (qsizetype i = 0; i < unused.size(); ++i) {
        // A runtime whose folder is missing or measures nothing has no space to give back.
        if (sizes[i] <= 0)
            continue;
        const FlatpakRef &ref = unused[i];
        const bool system = ref.installation == FlatpakRef::Installation::System;
        // The same ref can be installed both for the user and system-wide, so the id names the
        // installation to keep the two items apart. Passing the values in one arg() call fills the
        // places in a single pass, so a "%" within a value is not taken for a place.
        const QString id =
            QStringLiteral("flatpak:%1:%2")
                .arg(system ? QStringLiteral("system") : QStringLiteral("user"), ref.ref());
        const QString name =
            QStringLiteral("%1 — %2 (%3, %4)")
                .arg(ref.id, ref.branch, ref.arch,
                     system ? QStringLiteral("for all users") : QStringLiteral("just for you"));
        // The command has to match the installation the runtime was found in, as each one
        // addresses just its own.
        items.append({id, name, std::nullopt, sizes[i],
                      ToolCommand{system ? ToolCommand::Command::RemoveSystemFlatpakRuntime
                                         : ToolCommand::Command::RemoveUserFlatpakRuntime,
                                  ref.ref(),
                                  {}},
                      true});
    }
    return ScanHelpers::sortedBySize(items);
}

// Unlike the other tools' items, these are not measured on disk: the bytes are the ones Docker
// reports, so no folder is read.
QList<CleanupItem> LinuxScanners::dockerData() {
    const QString docker = Platform::current().tools().docker;
    if (!fileExists(docker))
        return {};
    const ProcessOutput output =
        runShellCapturingStderr(docker, {QStringLiteral("system"), QStringLiteral("df")});
    // Docker's client can be installed while its daemon is not running; the command then fails and
    // the result is empty.
    if (output.status != 0)
        return {};
    using Kind = LinuxToolOutput::DockerReclaimable::Kind;
    QList<CleanupItem> items;
    for (const LinuxToolOutput::DockerReclaimable &found :
         LinuxToolOutput::parseDockerSystemDf(output.standardOutput)) {
        // The branches must all give the same tuple type for the chain to compile. The last one
        // takes every kind that is not the build cache or images, so a new kind needs its own
        // branch before it.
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
        // A structured binding is named here through a plain copy, which
        // every compiler lets a lambda capture.
        const QString itemId = id;
        // Ids are fixed per kind, so a second row of the same kind would repeat an id. The first
        // row is kept and later ones are dropped, not added to its size.
        if (std::none_of(items.cbegin(), items.cend(),
                         [&itemId](const CleanupItem &item) { return item.id == itemId; }))
            items.append({id, name, std::nullopt, found.bytes, ToolCommand{command, {}, {}}, true});
    }
    return ScanHelpers::sortedBySize(items);
}

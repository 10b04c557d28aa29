// The Linux temporary files: which temporary folders may be trusted, which
// paths the user's processes have open, and the entries that may go.
#include "core/scan/LinuxScanners.h"

#include "core/scan/LinuxScanSupport.h"
#include "core/scan/ScanListing.h"
#include "platform/FileSystem.h"
#include "platform/fs/FileAccess.h"
#include "platform/Platform.h"
#include "platform/XdgFolders.h"

#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

using ScanHelpers::Candidate;
using namespace LinuxScanSupport;
using CleanupActions::Trash;

namespace {

// ---- Temporary files

bool isSessionEntry(const QString &name) {
    // Folders and files the desktop session, its agents and the system keep
    // in the temporary folder while the session runs.
    static const QRegularExpression session(QStringLiteral(
        "\\A(?:\\.(?:X11|ICE|XIM|font|Test)-unix|\\.X[0-9]+-lock|systemd-private-.*|ssh-.*|"
        "gpg-.*|runtime-.*|pulse-.*|dbus-.*|tmux-[0-9]+|screen|krb5cc.*|xauth.*|\\.?xfsm-.*|"
        "sddm-.*|lightdm.*|config-err-.*|snap-private-tmp|tracker-extract-.*|\\.?kde.*|"
        "plasma-.*|gdm.*|\\.gdm.*|orbit-.*|keyring-.*|mutter-.*|xdg-.*)\\z"));
    // The pattern is anchored at both ends, so it must fit the whole name: "ssh-abc" and
    // "tmux-1000" match, while "my-ssh-abc" and "tmux-1000x" do not.
    return session.match(name).hasMatch();
}

// Sockets, pipes and device nodes count as special; regular files, folders and symbolic links do
// not.
bool isSpecial(mode_t mode) {
    return S_ISSOCK(mode) || S_ISFIFO(mode) || S_ISCHR(mode) || S_ISBLK(mode);
}

// Whether a folder directly holds a socket or FIFO: a server or pipe lives
// there.
bool holdsEndpoints(const QString &folder) {
    // Looks one level deep only and stops at the first hit. An entry whose status cannot be read
    // does not count as an endpoint.
    for (const QString &name : ScanListing::entryNames(folder)) {
        const std::optional<struct stat> status = statusOf(joinPath(folder, name));
        if (status && (S_ISSOCK(status->st_mode) || S_ISFIFO(status->st_mode)))
            return true;
    }
    return false;
}

// The added slash keeps the comparison on whole path parts: for "/tmp/a" an open "/tmp/a/b"
// counts, but "/tmp/ab" does not. A folder is therefore in use as soon as anything below it is
// open.
bool isInUse(const QString &path, const QStringList &inUse) {
    const QString inside = path + QLatin1Char('/');
    for (const QString &open : inUse) {
        if (open == path || open.startsWith(inside))
            return true;
    }
    return false;
}

// Gives the fixed English names first, then the user's own. Folders are not checked for existence
// and may appear twice, which does no harm because the caller only tests whether paths contain
// each other.
QStringList documentFolders(const QString &home) {
    QStringList folders;
    for (const char *name : {"Documents", "Desktop", "Downloads", "Pictures", "Music", "Videos",
                             "Public", "Templates", "Projects", "src"})
        folders << home + QLatin1Char('/') + QString::fromLatin1(name);
    // The user's own names for them (user-dirs.dirs: XDG_..._DIR="$HOME/...").
    QFile dirs(XdgFolders::configHome(home) + QStringLiteral("/user-dirs.dirs"));
    if (dirs.open(QIODevice::ReadOnly)) {
        // MultilineOption lets ^ and $ match at each line. XDG_MUSIC_DIR="$HOME/Musik" captures
        // "Musik". A bare "$HOME/" does not match, since at least one character must follow;
        // otherwise the whole home would count as a folder of documents.
        static const QRegularExpression line(
            QStringLiteral("^XDG_[A-Z]+_DIR=\"\\$HOME/([^\"]+)\"$"),
            QRegularExpression::MultilineOption);
        // The limit bounds the memory used, however large the file is.
        const QString text = QString::fromUtf8(dirs.read(64 * 1024));
        for (auto it = line.globalMatch(text); it.hasNext();)
            folders << home + QLatin1Char('/') + it.next().captured(1);
    }
    return folders;
}

// For the folder "/" the prefix would become "//" and match no ordinary path, so
// trustedTemporaryFolders drops "/" before it gets here.
bool isInsideOrEqual(const QString &path, const QString &folder) {
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}
} // namespace

// Puts both candidates through every check below and keeps those that pass all of them, in the
// order given. All comparisons use normalised paths, because they work on plain text.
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
        // Without a known home the checks against it would mean nothing, so no folder is trusted
        // then. The last test keeps a folder from being scanned twice when both locations are the
        // same.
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
            // The comparison ignores case, so "MyTemp" passes. "Templates" also contains "temp",
            // but the document check above has already dropped it.
            const QString name = lastPathComponent(folder).toLower();
            if (!name.contains(QLatin1String("tmp")) && !name.contains(QLatin1String("temp")))
                continue;
        }
        // Mode 1777 passes: anyone may write there, but the sticky bit stops users from removing
        // or renaming each other's entries.
        const bool shared = (status.st_mode & S_ISVTX) && (status.st_mode & S_IWOTH);
        // A folder of the user's own passes with mode 0700 or 0755, but not with 0775, where the
        // group could change its entries.
        const bool ownPrivate =
            status.st_uid == locations.userId && !(status.st_mode & (S_IWGRP | S_IWOTH));
        if (shared || ownPrivate)
            trusted << folder;
    }
    return trusted;
}

QStringList LinuxScanners::pathsInUse(const QString &processFolder) {
    // Processes have folders named by number; other entries, such as "self", are skipped.
    static const QRegularExpression number(QStringLiteral("\\A[0-9]+\\z"));
    // The ten characters cut off are the length of " (deleted)". "/tmp/a/b (deleted)" becomes
    // "/tmp/a/b", so isInUse still finds "/tmp/a" in use.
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
    // A link that cannot be read gives an empty target, which is removed here.
    paths.removeIf([](const QString &path) { return !path.startsWith(QLatin1Char('/')); });
    // Many processes share a working folder or an open file, and isInUse walks this list for each
    // entry it checks.
    paths.removeDuplicates();
    return paths;
}

// Finds the trusted folders first, so that processes are not read when there is nothing to scan.
// The paths in use are collected once and serve all folders.
QList<CleanupItem> LinuxScanners::temporaryFiles(const LinuxLocations &locations) {
    const QStringList folders = trustedTemporaryFolders(locations);
    if (folders.isEmpty())
        return {};
    const QStringList inUse = pathsInUse(locations.processFolder);
    QList<Candidate> candidates;
    for (const QString &folder : folders) {
        for (const Candidate &entry : childrenOf(folder)) {
            const std::optional<struct stat> status = statusOf(entry.path);
            // An entry stays out of the candidates if its status is unknown, if another user owns
            // it or if any later test holds. The walk through the open paths comes last, as it
            // costs the most.
            if (!status || status->st_uid != locations.userId || isSpecial(status->st_mode) ||
                isSessionEntry(entry.displayName) || isInUse(entry.path, inUse))
                continue;
            // Checked separately because it has to list the folder and read the status of its
            // entries.
            if (S_ISDIR(status->st_mode) && holdsEndpoints(entry.path))
                continue;
            candidates.append(entry);
        }
    }
    return measuredWithFiles(candidates, Trash{});
}

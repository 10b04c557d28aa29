/*
 * Gives the scan routines their shared steps: listing a folder's children as candidates, checking
 * what a path is, and turning candidates into measured, sorted items.
 */
#include "core/scan/LinuxScanSupport.h"

#include "core/scan/ScanListing.h"
#include "platform/diskusage/DiskUsage.h"
#include "platform/FileSystem.h"
#include "platform/fs/FileAccess.h"

#include <QFile>

using ScanHelpers::Candidate;

std::optional<struct stat> LinuxScanSupport::statusOf(const QString &path) {
    return FileAccess::statusOf(QFile::encodeName(path));
}

bool LinuxScanSupport::isRegularFile(const QString &path) {
    const std::optional<struct stat> status = statusOf(path);
    // A link to a regular file gives false, because the status is that of the link itself; so does
    // a path that is gone.
    return status && S_ISREG(status->st_mode);
}

QList<CleanupItem> LinuxScanSupport::measuredWithFiles(const QList<Candidate> &candidates,
                                                       const CleanupAction &action) {
    QList<Candidate> holding;
    for (const Candidate &candidate : candidates) {
        // Filtered before measuring, because empty folders still take up blocks and a size test
        // alone would let them through.
        if (ScanListing::holdsFiles(candidate.path))
            holding.append(candidate);
    }
    return ScanHelpers::sortedBySize(ScanHelpers::measuredItems(holding, action));
}

QList<Candidate> LinuxScanSupport::childrenOf(const QString &folder, const QStringList &except) {
    QList<Candidate> candidates;
    for (const QString &name : ScanListing::entryNames(folder)) {
        if (except.contains(name))
            continue;
        const QString child = joinPath(folder, name);
        // The listing gives bare names, so the joined path is what gets checked against the
        // folder.
        if (ScanListing::staysInside(child, folder))
            candidates.append({child, name});
    }
    return candidates;
}

QString LinuxScanSupport::withTilde(const QString &path, const QString &home) {
    // The slash keeps a sibling from matching: with home "/home/ann", "/home/ann/x" becomes "~/x"
    // but "/home/anna/x" stays as it is, and so does "/home/ann" itself.
    const QString prefix = home + QLatin1Char('/');
    return path.startsWith(prefix) ? QStringLiteral("~/") + path.mid(prefix.size()) : path;
}

qint64 LinuxScanSupport::totalSize(const QStringList &files) {
    qint64 total = 0;
    for (const qint64 size : diskUsageBytesOfEach(files))
        total += size;
    return total;
}

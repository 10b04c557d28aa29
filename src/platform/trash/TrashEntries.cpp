/*
 * Walks the listed entries once and sorts each into changed, gone, failed or removed. Failures
 * have no counter of their own: they show in the outcome, which keeps only the last message. With
 * 5 entries, of which 3 are removed, 1 is gone and 1 fails, seen is 5 and the other counts add up
 * to 4. A failure does not stop the loop, so the outcome can be a failure while removed is above
 * zero.
 */
#include "platform/trash/TrashEntries.h"

#include "platform/fs/FileAccess.h"
#include "platform/fs/FileIdentity.h"
#include "platform/fs/TreeRemover.h"
#include "platform/trash/TrashText.h"

#include <QFile>

#include <cerrno>
#include <optional>

namespace {

// Whether `name` names an entry directly inside a folder.
bool isSingleName(const QByteArray &name) {
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/');
}

} // namespace

TrashEmptying TrashEntries::remove(int folder, const QByteArray &path,
                                   const QList<TrashEntry> &entries,
                                   const AfterRemoval &afterRemoval) {
    TrashEmptying emptying;
    emptying.seen = entries.size();
    const TreeRemover remover;
    QString lastFailure;
    for (const TrashEntry &entry : entries) {
        if (!isSingleName(entry.name)) {
            // Not a name in this folder: nothing a scan could have seen.
            ++emptying.changed;
            continue;
        }
        const std::optional<FileIdentity> now = FileIdentity::at(folder, entry.name.constData());
        if (!now) {
            // This test must come straight after the look-up, because any call in between could
            // overwrite errno.
            if (errno == ENOENT)
                ++emptying.gone;
            else
                lastFailure = QFile::decodeName(TrashText::joined(path, entry.name)) +
                              QStringLiteral(": ") + FileAccess::errorText(errno);
            continue;
        }
        if (quint64(now->device) != entry.device || quint64(now->inode) != entry.inode ||
            now->changedNs != entry.changedNs) {
            ++emptying.changed;
            continue;
        }
        // Checked again at every step of the removal: a name swapped after
        // this look is refused, never followed.
        const FileIdentity seen{now->device, now->inode, 0};
        const TreeRemover::Report report = remover.removeEntry(folder, path, entry.name, seen);
        if (!report.ok()) {
            // Leaving here skips afterRemoval, so what the caller keeps for this entry stays with
            // it.
            lastFailure = report.lastFailure;
            continue;
        }
        ++emptying.removed;
        emptying.removedBytes += entry.sizeBytes;
        if (afterRemoval) {
            // The entry stays counted as removed even when this follow-up fails.
            const QString failure = afterRemoval(entry.name);
            if (!failure.isEmpty())
                lastFailure = failure;
        }
    }
    if (!lastFailure.isEmpty())
        emptying.outcome = Outcome::failure(lastFailure);
    return emptying;
}

#include "core/clean/Cleaner.h"

#include "core/scan/ScanHelpers.h"

#include "core/clean/AdminRunner.h"
#include "core/clean/CleanRecordWriter.h"
#include "core/clean/Logger.h"
#include "core/clean/PathSafety.h"
#include "core/clean/ToolCommandRunner.h"
#include "core/model/CleanupCategory.h"
#include "core/threading/InterfaceThread.h"

#include "platform/FileSystem.h"
#include "platform/fs/FileAccess.h"
#include "platform/Platform.h"
#include "platform/ProcessRunner.h"

#include <QFile>

#include <QtConcurrent>

#include <algorithm>
#include <mutex>
#include <type_traits>
#include <variant>

namespace {

struct CleanStep {
    QString categoryName;
    QStringList allowedRoots;
    CleanupItem item;
};

std::optional<QString> defaultSimctlPath() {
    return ScanHelpers::resolveSimctlPath();
}

std::mutex simctlResolverMutex;
Cleaner::SimctlResolver simctlResolver;

std::optional<QString> resolveSimctl() {
    Cleaner::SimctlResolver resolver;
    {
        std::lock_guard lock(simctlResolverMutex);
        resolver = simctlResolver;
    }
    return resolver ? resolver() : defaultSimctlPath();
}

const QString blockedMessage = QStringLiteral("blocked by internal safety check");

CleanupResult succeeded(const QString &categoryName, const CleanupItem &item) {
    return {categoryName, item, true, std::nullopt};
}

CleanupResult failed(const QString &categoryName, const CleanupItem &item, const QString &message) {
    return {categoryName, item, false, message};
}

// The item at `path` itself (a final link stays a link) named by a path
// without any link on the way: its folder normalised, its own name as
// given. Empty when the folder has no normalised form.
QString movablePath(const QString &path) {
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {};
    const QString name = trimmed.mid(slash + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    const QString folder =
        Platform::current().normalisedPath(slash == 0 ? QStringLiteral("/") : trimmed.left(slash));
    return folder.isEmpty() ? QString() : joinPath(folder, name);
}

// Moves the item to the Trash; a failed move leaves it where it was and is
// not retried in any other way. The path judged is the one moved: the gate
// judges the item's path (as given, and as a link-free path to the item
// itself), and the move reaches the item along exactly that link-free path
// without following any link.
CleanupResult trash(const CleanupItem &item, const QString &categoryName,
                    const QStringList &allowedRoots) {
    if (!item.path)
        return failed(categoryName, item, QStringLiteral("missing path"));
    const QString &path = *item.path;
    const QString judged = movablePath(path);
    if (judged.isEmpty() || !PathSafety::isSafeToDelete(path, allowedRoots) ||
        !PathSafety::isSafeToDelete(judged, allowedRoots)) {
        Logger::log(QStringLiteral("BLOCKED (failed safety check): ") + path);
        return failed(categoryName, item, blockedMessage);
    }
    const TrashMove moved = Platform::current().moveToTrash(judged);
    if (moved.ok()) {
        Logger::log(QStringLiteral("Moved to Trash: ") + judged);
        CleanRecordWriter::noteTrashed(item, categoryName, allowedRoots, moved.location());
        return succeeded(categoryName, item);
    }
    Logger::log(QStringLiteral("FAILED to trash ") + judged + QStringLiteral(": ") +
                moved.message());
    return failed(categoryName, item, moved.message());
}

CleanupResult adminDelete(const CleanupItem &item, const QString &categoryName,
                          const QStringList &allowedRoots) {
    if (!item.path)
        return failed(categoryName, item, QStringLiteral("missing path"));
    const QString &path = *item.path;
    if (!PathSafety::isSafeToDelete(path, allowedRoots)) {
        Logger::log(QStringLiteral("BLOCKED (failed safety check): ") + path);
        return failed(categoryName, item, blockedMessage);
    }
    const AdminResult result = runAsAdmin(QStringLiteral("rm -rf"), path);
    if (result.ok()) {
        Logger::log(QStringLiteral("Permanently deleted (admin): ") + path);
        return succeeded(categoryName, item);
    }
    Logger::log(QStringLiteral("FAILED admin delete of ") + path + QStringLiteral(": ") +
                result.error().message);
    return failed(categoryName, item, result.error().message);
}

CleanupResult deleteSnapshot(const CleanupItem &item, const QString &categoryName,
                             const QString &date) {
    const ProcessOutput plain = runShellCapturingStderr(
        Platform::current().tools().tmutil, {QStringLiteral("deletelocalsnapshots"), date});
    if (plain.status == 0) {
        Logger::log(QStringLiteral("Deleted Time Machine local snapshot: ") + date);
        return succeeded(categoryName, item);
    }
    // The one removal that is retried: snapshots of other users' backups need
    // administrator rights.
    const AdminResult admin = runAsAdmin(QStringLiteral("tmutil deletelocalsnapshots"), date);
    if (admin.ok()) {
        Logger::log(QStringLiteral("Deleted Time Machine local snapshot (admin): ") + date);
        return succeeded(categoryName, item);
    }
    Logger::log(QStringLiteral("FAILED to delete snapshot ") + date + QStringLiteral(": ") +
                admin.error().message);
    return failed(categoryName, item, admin.error().message);
}

CleanupResult deleteRuntime(const CleanupItem &item, const QString &categoryName,
                            const QString &identifier) {
    const std::optional<QString> simctl = resolveSimctl();
    if (!simctl) {
        return failed(categoryName, item,
                      QStringLiteral("no working simctl found (is Xcode still installed?)"));
    }
    const ProcessOutput output = runShellCapturingStderr(
        *simctl, {QStringLiteral("runtime"), QStringLiteral("delete"), identifier});
    if (output.status == 0) {
        Logger::log(QStringLiteral("Deleted simulator runtime via simctl: ") + identifier);
        return succeeded(categoryName, item);
    }
    const QString error = output.standardError.trimmed();
    Logger::log(QStringLiteral("FAILED simctl runtime delete ") + identifier +
                QStringLiteral(": ") + error);
    return failed(categoryName, item,
                  error.isEmpty() ? QStringLiteral("simctl could not remove this runtime") : error);
}

CleanupResult deleteUnavailable(const CleanupItem &item, const QString &categoryName) {
    const ProcessOutput output = runShellCapturingStderr(
        Platform::current().tools().xcrun,
        {QStringLiteral("simctl"), QStringLiteral("delete"), QStringLiteral("unavailable")});
    if (output.status == 0) {
        Logger::log(QStringLiteral("Ran: xcrun simctl delete unavailable"));
        return succeeded(categoryName, item);
    }
    return failed(categoryName, item,
                  QStringLiteral("simctl could not remove unavailable devices"));
}

// How much of what the scan saw an emptying removed, for the log line: the
// plain line when it removed all of it.
QString emptyingNote(const TrashEmptying &emptying) {
    if (emptying.removed == emptying.seen)
        return {};
    QStringList left;
    if (emptying.changed > 0)
        left.append(QString::number(emptying.changed) +
                    QStringLiteral(" changed since the scan and left alone"));
    if (emptying.gone > 0)
        left.append(QString::number(emptying.gone) + QStringLiteral(" already gone"));
    const qsizetype stuck = emptying.seen - emptying.removed - emptying.changed - emptying.gone;
    if (stuck > 0)
        left.append(QString::number(stuck) + QStringLiteral(" could not be removed"));
    return QStringLiteral(" (removed ") + QString::number(emptying.removed) +
           QStringLiteral(" of ") + QString::number(emptying.seen) + QStringLiteral(" items; ") +
           left.join(QStringLiteral("; ")) + QLatin1Char(')');
}

// Empties a Trash folder in place of what the scan saw in it: judged by its
// path, then opened (the folder itself never through a link), judged again
// where the descriptor really is, and the entries the scan recorded removed
// permanently relative to that descriptor, without following any link and
// without leaving the folder's file system. Anything that arrived since (a
// move to the Trash of this very clean included) stays.
CleanupResult emptyTrashFolder(const CleanupItem &item, const QString &categoryName,
                               const CleanupActions::EmptyTrashDirect &action) {
    const auto blocked = [&] {
        Logger::log(QStringLiteral("BLOCKED (not a recognized Trash folder): ") +
                    item.path.value_or(QStringLiteral("nil")));
        return failed(categoryName, item, blockedMessage);
    };
    if (!item.path || !PathSafety::isKnownTrashDirectory(*item.path))
        return blocked();
    const QString &path = *item.path;
    QString refusal;
    bool notOwnFolder = false;
    // A volume's shared Trash folder belongs to the administrator.
    const std::optional<FileAccess::OpenFolder> folder =
        FileAccess::openOwnFolder(QFile::encodeName(path), refusal, &notOwnFolder, true);
    if (!folder && notOwnFolder)
        return blocked();
    if (folder && !PathSafety::isKnownTrashDirectory(QFile::decodeName(folder->location)))
        return blocked();
    TrashEmptying emptying;
    emptying.seen = action.entries.size();
    if (folder)
        emptying = Platform::current().emptyTrashFolder(folder->fd.get(), path, action.layout,
                                                        action.entries);
    else if (!refusal.isEmpty())
        emptying.outcome = Outcome::failure(path + QStringLiteral(": ") + refusal);
    else
        emptying.gone = action.entries.size(); // The folder is gone, and all in it.
    Logger::log(QStringLiteral("Emptied Trash folder: ") + path + emptyingNote(emptying));
    CleanupResult result = emptying.outcome.ok()
                               ? succeeded(categoryName, item)
                               : failed(categoryName, item,
                                        QStringLiteral("some items couldn't be removed: ") +
                                            emptying.outcome.message());
    result.freedBytes = emptying.removedBytes;
    return result;
}

bool emptiesTrash(const CleanStep &step) {
    return std::holds_alternative<CleanupActions::EmptyTrashDirect>(step.item.action);
}

} // namespace

QFuture<QList<CleanupResult>> Cleaner::clean(const QList<CleanupCategory *> &categories,
                                             ProgressCallback onProgress) {
    // The selection is read here, on the interface thread; the worker only
    // sees copies.
    QList<CleanStep> steps;
    for (const CleanupCategory *category : categories) {
        for (const CleanupItem &item : category->selectedItems())
            steps.append({category->name(), category->allowedRoots(), item});
    }
    // Trash folders are emptied before anything is moved to the Trash. Each
    // emptying removes only what its scan saw, so this is belt and braces:
    // nothing this clean trashes can be lost by an emptying later in it.
    std::stable_partition(steps.begin(), steps.end(), emptiesTrash);

    return QtConcurrent::run(&InterfaceThread::backgroundPool(), [steps, onProgress] {
        // What this clean moves or removes, kept so that it can be put back.
        CleanRecordWriter record(Platform::current().logDirectory());
        QList<CleanupResult> results;
        results.reserve(steps.size());
        for (const CleanStep &step : steps) {
            const QString text = step.categoryName + QStringLiteral(": ") + step.item.displayName;
            if (onProgress)
                InterfaceThread::runBlocking([&] { onProgress(text); });
            results.append(QtConcurrent::run(&InterfaceThread::backgroundPool(), [&step, &record] {
                               const CleanRecordWriter::Scope recording(&record);
                               return perform(step.item, step.categoryName, step.allowedRoots);
                           }).result());
        }
        return results;
    });
}

CleanupResult Cleaner::perform(const CleanupItem &item, const QString &categoryName,
                               const QStringList &allowedRoots) {
    using namespace CleanupActions;
    const CleanupResult result = std::visit(
        [&](const auto &action) -> CleanupResult {
            using Action = std::decay_t<decltype(action)>;
            if constexpr (std::is_same_v<Action, Trash>)
                return trash(item, categoryName, allowedRoots);
            else if constexpr (std::is_same_v<Action, AdminPermanentDelete>)
                return adminDelete(item, categoryName, allowedRoots);
            else if constexpr (std::is_same_v<Action, TmutilSnapshot>)
                return deleteSnapshot(item, categoryName, action.date);
            else if constexpr (std::is_same_v<Action, SimctlDeleteRuntime>)
                return deleteRuntime(item, categoryName, action.identifier);
            else if constexpr (std::is_same_v<Action, SimctlDeleteUnavailable>)
                return deleteUnavailable(item, categoryName);
            else if constexpr (std::is_same_v<Action, ToolCommand>)
                return ToolCommandRunner::perform(item, categoryName, action);
            else {
                static_assert(std::is_same_v<Action, EmptyTrashDirect>);
                return emptyTrashFolder(item, categoryName, action);
            }
        },
        item.action);
    // Every other action is permanent; a move to the Trash records itself
    // with its place there.
    if (result.success && !std::holds_alternative<Trash>(item.action))
        CleanRecordWriter::noteRemoved(item, categoryName);
    return result;
}

void Cleaner::setSimctlResolver(SimctlResolver resolver) {
    std::lock_guard lock(simctlResolverMutex);
    simctlResolver = std::move(resolver);
}

#include "core/clean/Cleaner.h"

#include "core/model/CleanupCategory.h"
#include "core/state/InterfaceThread.h"

#include <QtConcurrent>

namespace {

struct CleanStep {
    QString categoryName;
    QStringList allowedRoots;
    CleanupItem item;
};

} // namespace

QFuture<QList<CleanupResult>> Cleaner::clean(const QList<CleanupCategory *> &categories,
                                             ProgressCallback onProgress)
{
    // The selection is read here, on the interface thread; the worker only
    // sees copies.
    QList<CleanStep> steps;
    for (const CleanupCategory *category : categories) {
        for (const CleanupItem &item : category->selectedItems())
            steps.append({category->name(), category->allowedRoots(), item});
    }

    return QtConcurrent::run(&InterfaceThread::backgroundPool(), [steps, onProgress] {
        QList<CleanupResult> results;
        results.reserve(steps.size());
        for (const CleanStep &step : steps) {
            const QString text = step.categoryName + QStringLiteral(": ") + step.item.displayName;
            if (onProgress)
                InterfaceThread::runBlocking([&] { onProgress(text); });
            results.append(QtConcurrent::run(&InterfaceThread::backgroundPool(), [&step] {
                               return perform(step.item, step.categoryName, step.allowedRoots);
                           }).result());
        }
        return results;
    });
}

// Placeholder until the removal engine lands: refuses every item.
CleanupResult Cleaner::perform(const CleanupItem &item, const QString &categoryName,
                               const QStringList &)
{
    return {categoryName, item, false, QStringLiteral("removal is not available")};
}

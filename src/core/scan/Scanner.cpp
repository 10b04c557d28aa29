/*
 * Runs the categories' scan routines one after another on a background pool and hands each result
 * to its category on the interface thread. Results appear step by step, not all at the end.
 */
#include "core/scan/Scanner.h"

#include "core/model/CleanupCategory.h"
#include "core/threading/InterfaceThread.h"

#include <QPointer>
#include <QtConcurrent>

namespace {

struct ScanStep {
    QPointer<CleanupCategory> category; // dereferenced on the interface thread only
    QString name;
    CleanupCategory::ScanRoutine routine;
};

} // namespace

QFuture<void> Scanner::scan(const QList<CleanupCategory *> &categories,
                            ProgressCallback onProgress) {
    // The fixed fields are read here, on the interface thread, so the worker
    // never touches the category objects.
    QList<ScanStep> steps;
    steps.reserve(categories.size());
    for (CleanupCategory *category : categories)
        steps.append({category, category->name(), category->scan()});

    return QtConcurrent::run(&InterfaceThread::backgroundPool(), [steps, onProgress] {
        for (const ScanStep &step : steps) {
            if (onProgress)
                onProgress(step.name);
            QList<CleanupItem> items;
            if (step.routine) {
                items =
                    QtConcurrent::run(&InterfaceThread::backgroundPool(), step.routine).result();
            }
            // The function borrows `step` and `items` by reference, so the call must not return
            // before it has run.
            InterfaceThread::runBlocking([&step, &items] {
                // The category may have been destroyed during the scan; the QPointer is then null
                // and the result is dropped.
                if (!step.category)
                    return;
                step.category->setItems(std::move(items));
                // The old selection refers to items that were just replaced.
                step.category->setSelectedIDs({});
            });
        }
    });
}

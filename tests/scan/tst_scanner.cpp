/*
 * Runs Scanner over categories whose scan routines are lambdas and checks order, threading and
 * what is stored when. The routines and the progress callback run off the test's thread, while the
 * categories are read on it. The test thread must therefore keep handling events during a scan,
 * which the shared wait helper does. Shared counters are atomic, and the categories must outlive
 * the scan because it gets raw pointers.
 */
#include "core/model/CleanupCategory.h"
#include "core/scan/Scanner.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace {

CleanupItem item(const QString &id, qint64 size) {
    return {id, id, std::nullopt, size, CleanupActions::Trash{}, true};
}

std::unique_ptr<CleanupCategory> category(const QString &name, CleanupCategory::ScanRoutine scan) {
    return std::make_unique<CleanupCategory>(
        CleanupCategory::Definition{.id = name,
                                    .name = name,
                                    .icon = QStringLiteral("trash"),
                                    .tier = RiskTier::Safe,
                                    .scan = std::move(scan)});
}

// Waits up to ten seconds in an event loop instead of blocking on the future. A progress callback
// may be waiting for a call queued to this thread, and a plain block would leave both sides stuck.
// The spy is connected before the future is set, so that the signal cannot be missed.
void waitFor(const QFuture<void> &future) {
    QFutureWatcher<void> watcher;
    QSignalSpy finished(&watcher, &QFutureWatcher<void>::finished);
    watcher.setFuture(future);
    if (!future.isFinished()) {
        ASSERT_TRUE(finished.wait(10000));
    }
}

} // namespace

TEST(Scanner, EmptyListCompletesWithoutProgress) {
    int calls = 0;
    waitFor(Scanner::scan({}, [&](const QString &) { ++calls; }));
    EXPECT_EQ(calls, 0);
}

TEST(Scanner, ScansInOrderAndStoresEachBeforeTheNextReport) {
    std::vector<std::unique_ptr<CleanupCategory>> owned;
    QList<CleanupCategory *> categories;
    std::atomic<int> running{0};
    std::atomic<int> maxRunning{0};
    std::atomic<bool> ranOnInterfaceThread{false};
    QThread *interfaceThread = QThread::currentThread();

    for (const QString &name :
         {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}) {
        // The name is captured by value because the loop variable is gone by the time the routine
        // runs.
        owned.push_back(category(name, [&, name] {
            // Counts routines in progress. The sleep below widens the window, so two overlapping
            // routines would raise the maximum to 2.
            maxRunning = std::max(maxRunning.load(), ++running);
            if (QThread::currentThread() == interfaceThread)
                ranOnInterfaceThread = true;
            QThread::msleep(20);
            --running;
            // Returned deliberately smallest first: the scanner keeps the order.
            return QList<CleanupItem>{item(name + QStringLiteral("-small"), 1),
                                      item(name + QStringLiteral("-big"), 100)};
        }));
        categories.append(owned.back().get());
    }
    // Leftovers from an earlier scan: the new items must replace the stale one and the selection
    // must end up empty.
    categories[0]->setItems({item(QStringLiteral("stale"), 5)});
    categories[0]->setSelectedIDs({QStringLiteral("stale")});

    // What each category held when each name was reported; read on the
    // interface thread so the categories are only touched there.
    std::mutex mutex;
    QStringList reported;
    QList<QList<qsizetype>> itemCountsAtReport;
    const auto onProgress = [&](const QString &name) {
        QList<qsizetype> counts;
        // The blocking connection holds the scan until the counts are taken, so they show the
        // state at this very report. Called from the interface thread itself, it would deadlock.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&] {
                for (CleanupCategory *c : categories)
                    counts.append(c->items().size());
            },
            Qt::BlockingQueuedConnection);
        std::lock_guard lock(mutex);
        reported.append(name);
        itemCountsAtReport.append(counts);
    };

    waitFor(Scanner::scan(categories, onProgress));

    EXPECT_EQ(reported,
              (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}));
    // Fatal, because the lines below index into the list. The first index is the report and the
    // second the category: [1][0] is what "one" held when "two" was reported.
    ASSERT_EQ(itemCountsAtReport.size(), 3);
    EXPECT_EQ(itemCountsAtReport[1][0], 2) << "the first category is stored before 'two'";
    EXPECT_EQ(itemCountsAtReport[2][1], 2) << "the second category is stored before 'three'";
    EXPECT_EQ(itemCountsAtReport[1][2], 0);
    EXPECT_EQ(maxRunning.load(), 1) << "routines run strictly one at a time";
    EXPECT_FALSE(ranOnInterfaceThread.load());

    EXPECT_EQ(categories[0]->items().first().id, QStringLiteral("one-small"));
    EXPECT_EQ(categories[0]->items().last().id, QStringLiteral("one-big"));
    EXPECT_TRUE(categories[0]->selectedIDs().isEmpty());
}

TEST(Scanner, CategoryThatFindsNothingIsStoredEmptyAndNotified) {
    auto empty = category(QStringLiteral("empty"), [] { return QList<CleanupItem>{}; });
    empty->setItems({item(QStringLiteral("old"), 1)});
    // The spies start after the old item is set, so they count the scan's signals alone. One
    // selection signal is expected although nothing was selected.
    QSignalSpy itemsChanged(empty.get(), &CleanupCategory::itemsChanged);
    QSignalSpy selectionChanged(empty.get(), &CleanupCategory::selectedIDsChanged);
    waitFor(Scanner::scan({empty.get()}, {}));
    EXPECT_TRUE(empty->items().isEmpty());
    EXPECT_EQ(itemsChanged.count(), 1);
    EXPECT_EQ(selectionChanged.count(), 1);
}

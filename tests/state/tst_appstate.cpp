/*
 * Drives AppState through its phases with categories whose scan callbacks return fixed lists, so
 * the totals are known in advance. A typical test starts a scan, waits for Results, selects items,
 * asks for a clean and may perform it, checking phase, items and acknowledgements on the way.
 * Scans and cleans finish through the event loop, so their outcomes are read after waitForPhase
 * has run it. The temporary home is declared ahead of the state in each test and therefore
 * outlives it.
 */
#include "core/state/AppState.h"
#include "core/state/Legal.h"
#include "core/threading/InterfaceThread.h"
#include "platform/Platform.h"

#include "support/TempHome.h"
#include "support/TreeBuilder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <mutex>

namespace {

using namespace Phases;

// The path doubles as the id, so tests can select an item by its path and a path listed by two
// categories is the same id in both. The size is stated, not measured, which lets the scan-only
// tests use paths such as /a/1 that need not exist.
CleanupItem fileItem(const QString &path, qint64 size) {
    return {path, QFileInfo(path).fileName(), path, size, CleanupActions::Trash{}, true};
}

struct CategorySpec {
    QString name;
    RiskTier tier = RiskTier::Safe;
    QStringList roots;
    QList<CleanupItem> finds;
};

std::vector<std::unique_ptr<CleanupCategory>> makeCategories(const QList<CategorySpec> &specs) {
    std::vector<std::unique_ptr<CleanupCategory>> categories;
    for (const CategorySpec &spec : specs) {
        // The scan callback runs after the specs, often temporaries, are gone. Capturing this copy
        // by value gives each callback its own list; a reference into the spec would dangle.
        QList<CleanupItem> finds = spec.finds;
        categories.push_back(std::make_unique<CleanupCategory>(
            CleanupCategory::Definition{.id = spec.name.toLower(),
                                        .name = spec.name,
                                        .icon = QStringLiteral("trash"),
                                        .tier = spec.tier,
                                        .allowedRoots = spec.roots,
                                        .scan = [finds] { return finds; }}));
    }
    return categories;
}

// Records every phase the state passes through.
struct PhaseLog {
    explicit PhaseLog(AppState &state) {
        // The phase is read inside the slot, so the log is right only while the signal is
        // delivered directly: with a queued delivery, two quick changes would both record the
        // later phase. The connection ends with the state and not with the log, so the log must
        // stay in place while phases can still change.
        QObject::connect(&state, &AppState::phaseChanged, &state,
                         [this, &state] { phases.append(state.phase()); });
    }
    QList<AppPhase> phases;
};

// Runs the event loop until the predicate holds and returns false after 20 seconds. A phase that
// comes and goes between two checks can be missed, so wait for one that lasts, such as Results or
// Done; passing phases belong in a PhaseLog.
bool waitForPhase(AppState &state, const auto &predicate) {
    return QTest::qWaitFor([&] { return predicate(state.phase()); }, 20000);
}

bool isResults(const AppPhase &p) {
    return std::holds_alternative<Results>(p);
}
bool isDone(const AppPhase &p) {
    return std::holds_alternative<Done>(p);
}

} // namespace

TEST(AppState, FirstPhaseFollowsTheStoredTermsVersion) {
    // With nothing stored or with 1.2 stored the terms are shown; with 1.3 stored they are
    // skipped. A change to the required terms version has to be matched here.
    const struct {
        const char *stored;
        AppPhase expected;
    } cases[] = {{nullptr, TermsGate{}}, {"1.2", TermsGate{}}, {"1.3", Welcome{}}};
    for (const auto &c : cases) {
        TempHome home;
        // The preference is written before the state is built, because the phase is checked
        // straight after construction. A null entry leaves the preference unset, which is a
        // different case from an outdated version.
        if (c.stored)
            Platform::current().setPreference(QStringLiteral("AcceptedTermsVersion"),
                                              QString::fromLatin1(c.stored));
        AppState state(makeCategories({}));
        EXPECT_EQ(state.phase(), c.expected) << (c.stored ? c.stored : "none");
    }
}

TEST(AppState, ScanReportsEachCategoryInOrderAndEndsWithResults) {
    TempHome home;
    AppState state(makeCategories(
        {{QStringLiteral("Alpha"), RiskTier::Safe, {}, {fileItem(QStringLiteral("/a/1"), 10)}},
         {QStringLiteral("Beta"), RiskTier::Caution, {}, {}},
         {QStringLiteral("Gamma"),
          RiskTier::Advanced,
          {},
          {fileItem(QStringLiteral("/g/1"), 5)}}}));
    // Leftovers of an earlier scan are planted by hand: an acknowledgement, an item with its
    // selection, and an error. startScan has to clear them all, even for Beta's neighbours that
    // will find something again.
    state.setAdvancedAcknowledged(true);
    state.categories()[0]->setItems({fileItem(QStringLiteral("/old"), 1)});
    state.categories()[0]->setSelectedIDs({QStringLiteral("/old")});
    state.categories()[2]->setScanError(QStringLiteral("old error"));

    // What the categories hold at the moment each phase is set.
    QList<QList<qsizetype>> countsAtPhase;
    // Sampling the sizes inside the signal ties the data to the phase. Checking them after the
    // wait would not show whether Results was announced before the last category was stored.
    QObject::connect(&state, &AppState::phaseChanged, &state, [&] {
        QList<qsizetype> counts;
        for (CleanupCategory *c : state.categories())
            counts.append(c->items().size());
        countsAtPhase.append(counts);
    });
    PhaseLog log(state);

    state.startScan();
    // No event loop has run since startScan was called, so the first phase and the clearing
    // checked here must happen within the call itself.
    EXPECT_EQ(state.phase(), AppPhase(Scanning{QStringLiteral("Getting ready\u2026")}));
    EXPECT_FALSE(state.advancedAcknowledged());
    EXPECT_TRUE(state.categories()[0]->items().isEmpty()) << "emptied before the scan starts";
    EXPECT_TRUE(state.categories()[0]->selectedIDs().isEmpty());
    EXPECT_FALSE(state.categories()[2]->scanError().has_value());

    ASSERT_TRUE(waitForPhase(state, isResults));
    // Beta finds nothing and still gets its own progress step, so the sequence is one opening
    // phase, three checks and Results.
    EXPECT_EQ(log.phases,
              (QList<AppPhase>{Scanning{QStringLiteral("Getting ready\u2026")},
                               Scanning{QStringLiteral("Checking Alpha\u2026")},
                               Scanning{QStringLiteral("Checking Beta\u2026")},
                               Scanning{QStringLiteral("Checking Gamma\u2026")}, Results{}}));
    EXPECT_EQ(countsAtPhase.first(), (QList<qsizetype>{0, 0, 0}));
    EXPECT_EQ(countsAtPhase.last(), (QList<qsizetype>{1, 0, 1}))
        << "results only after every category is stored";
    // 10 bytes from Alpha, none from Beta and 5 from Gamma.
    EXPECT_EQ(state.totalFoundSize(), 15);
}

// Closing the window while a scan runs destroys the state under it. What
// the scan finishes afterwards has nothing to call back into: no continuation
// is left waiting on the state, and nothing is said about a dead object.
TEST(AppState, AStateDestroyedMidScanIsNeverCalledBack) {
    TempHome home;
    // The first semaphore tells the test that the callback is really running; the second holds it
    // there until the test lets go. The callback keeps references to both, so they must outlive
    // it.
    QSemaphore started;
    QSemaphore release;
    std::vector<std::unique_ptr<CleanupCategory>> categories;
    categories.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
        .id = QStringLiteral("slow"),
        .name = QStringLiteral("Slow"),
        .icon = QStringLiteral("trash"),
        .tier = RiskTier::Safe,
        .scan = [&started, &release] {
            started.release();
            release.acquire();
            return QList<CleanupItem>{fileItem(QStringLiteral("/a/1"), 10)};
        }}));
    auto state = std::make_unique<AppState>(std::move(categories));

    // A Qt message handler is a plain function pointer, so the lambda cannot capture and the list
    // has to be static. It is cleared because a static would keep its messages if the test ran
    // again in the same process.
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { messages.append(text); });
    state->startScan();
    ASSERT_TRUE(started.tryAcquire(1, 20000));
    // The order matters: the state goes while the callback is still blocked, and only then is the
    // callback released. Released first, the scan could finish before the destruction and the case
    // would not be exercised. It also means the destructor must not wait for the scan, or this
    // line would never return.
    state.reset();
    release.release();
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return InterfaceThread::backgroundPool().activeThreadCount() == 0; }, 20000));
    // An idle pool does not mean an empty event queue. Anything the worker posted to this thread
    // gets its chance to run here, while messages are still being collected.
    QCoreApplication::processEvents();
    qInstallMessageHandler(previous);
    EXPECT_EQ(messages, QStringList{});
}

TEST(AppState, RequestCleanWithoutSelectionChangesNothing) {
    TempHome home;
    AppState state(makeCategories(
        {{QStringLiteral("Alpha"), RiskTier::Safe, {}, {fileItem(QStringLiteral("/a/1"), 10)}}}));
    state.startScan();
    ASSERT_TRUE(waitForPhase(state, isResults));
    // The flag serves as a marker: a clean request that goes through resets it, so finding it
    // still set shows that the call turned back before that step.
    state.setResponsibilityAcknowledged(true);

    QSignalSpy changed(&state, &AppState::changed);
    state.requestClean();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(state.phase(), AppPhase(Results{}));
    EXPECT_TRUE(state.responsibilityAcknowledged());
}

TEST(AppState, AcknowledgementsResetAtTheirOwnSteps) {
    TempHome home;
    AppState state(makeCategories(
        {{QStringLiteral("Safe"), RiskTier::Safe, {}, {fileItem(QStringLiteral("/s/1"), 1)}},
         {QStringLiteral("Risky"),
          RiskTier::Advanced,
          {},
          {fileItem(QStringLiteral("/r/1"), 2)}}}));
    state.startScan();
    ASSERT_TRUE(waitForPhase(state, isResults));

    state.categories()[0]->toggleSelectAll();
    EXPECT_TRUE(state.nonSafeSelections().isEmpty());
    state.categories()[1]->toggleSelectAll();
    EXPECT_EQ(state.nonSafeSelections(), QList<CleanupCategory *>{state.categories()[1]});
    EXPECT_EQ(state.categoriesWithSelections().size(), 2);
    // One item in each category, of 1 and 2 bytes.
    EXPECT_EQ(state.totalSelectedCount(), 2);
    EXPECT_EQ(state.totalSelectedSize(), 3);

    state.requestClean();
    EXPECT_EQ(state.phase(), AppPhase(Confirming{}));
    state.setAdvancedAcknowledged(true);
    state.setResponsibilityAcknowledged(true);
    state.setPhase(Results{}); // the sheet's cancel
    // The responsibility has to be given again for each request, while the advanced
    // acknowledgement survives a cancelled one and lasts until startScan clears it.
    state.requestClean();
    EXPECT_FALSE(state.responsibilityAcknowledged());
    EXPECT_TRUE(state.advancedAcknowledged()) << "stands until the next scan";

    state.startScan();
    EXPECT_FALSE(state.advancedAcknowledged());
    ASSERT_TRUE(waitForPhase(state, isResults));
}

TEST(AppState, CategoryChangesAreForwarded) {
    TempHome home;
    AppState state(makeCategories({{QStringLiteral("Alpha"), RiskTier::Safe, {}, {}}}));
    QSignalSpy changed(&state, &AppState::changed);
    state.categories()[0]->setExpanded(true);
    // Exactly one: a second forwarding connection would fail this as surely as a missing one.
    EXPECT_EQ(changed.count(), 1);
}

// A clean with real removals inside a temporary home: three items leave for
// the Trash, one lies outside its category's root and is refused.
TEST(AppState, CleanReportsFreedBytesFailuresAndDropsRemovedItems) {
    TempHome home;
    TreeBuilder tree(home / QStringLiteral("Library/Caches"));
    const QString root = tree.path({});
    const QString a = tree.file(QStringLiteral("a"), 10);
    const QString b = tree.file(QStringLiteral("b"), 10);
    const QString c = tree.file(QStringLiteral("c"), 10);
    // A real file in a sibling folder, handed to Caches further down although it lies outside that
    // category's only allowed root.
    const QString outside =
        TreeBuilder(home / QStringLiteral("Documents")).file(QStringLiteral("keep"), 10);
    const QString shared = tree.file(QStringLiteral("shared"), 10);

    // The stated sizes are unrelated to the files' contents and differ from one another, so a
    // wrong total points to the item that was miscounted. The shared file is listed by Other and
    // Untouched but gets selected in Other alone.
    AppState state(makeCategories(
        {{QStringLiteral("Caches"),
          RiskTier::Safe,
          {root},
          {fileItem(a, 1000), fileItem(b, 2000), fileItem(outside, 4000), fileItem(c, 3000)}},
         {QStringLiteral("Other"), RiskTier::Caution, {root}, {fileItem(shared, 50)}},
         {QStringLiteral("Untouched"), RiskTier::Safe, {root}, {fileItem(shared, 50)}}}));
    state.startScan();
    ASSERT_TRUE(waitForPhase(state, isResults));

    state.categories()[0]->toggleSelectAll();
    state.categories()[1]->toggleSelectAll();
    state.requestClean();
    // Set after requestClean, since that call clears the responsibility flag.
    state.setResponsibilityAcknowledged(true);
    state.setAdvancedAcknowledged(true);
    PhaseLog log(state);
    state.performClean();
    EXPECT_EQ(state.phase(), AppPhase(Cleaning{QStringLiteral("Starting\u2026")}));
    ASSERT_TRUE(waitForPhase(state, isDone));

    // 1000 + 2000 + 3000 from Caches and 50 from Other make 6050. The refused 4000 is not counted
    // as freed but as the one failure.
    EXPECT_EQ(state.phase(), AppPhase(Done{6050, 1}));
    // Entry 0 is the starting phase, so the five progress texts begin at 1. The refused item has a
    // text too: progress is announced for items that then fail.
    QList<AppPhase> progress = log.phases.mid(1, 5);
    EXPECT_EQ(progress, (QList<AppPhase>{Cleaning{QStringLiteral("Caches: a")},
                                         Cleaning{QStringLiteral("Caches: b")},
                                         Cleaning{QStringLiteral("Caches: keep")},
                                         Cleaning{QStringLiteral("Caches: c")},
                                         Cleaning{QStringLiteral("Other: shared")}}));
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_TRUE(QFileInfo::exists(outside)) << "refused by the safety check";

    // The refused item stays listed and can be selected again, which the second clean below relies
    // on.
    ASSERT_EQ(state.categories()[0]->items().size(), 1);
    EXPECT_EQ(state.categories()[0]->items().first().path, outside);
    EXPECT_TRUE(state.categories()[1]->items().isEmpty());
    EXPECT_TRUE(state.categories()[2]->items().isEmpty())
        << "a removed id is dropped from every category";
    for (CleanupCategory *category : state.categories())
        EXPECT_TRUE(category->selectedIDs().isEmpty());
    // Results follow the order of cleaning, four from Caches and then one from Other, so index 2
    // is the file outside the root.
    ASSERT_EQ(state.lastResults().size(), 5);
    EXPECT_FALSE(state.lastResults()[2].success);
    EXPECT_EQ(state.lastResults()[2].errorMessage,
              QStringLiteral("blocked by internal safety check"));
    EXPECT_EQ(state.totalFoundSize(), 4000);

    // A second clean replaces the results instead of adding to them.
    state.categories()[0]->toggleSelectAll();
    state.requestClean();
    state.performClean();
    // The state was Done before this clean as well, so the wait names the exact new outcome: the
    // one remaining item is refused again, giving 0 bytes and 1 failure.
    ASSERT_TRUE(waitForPhase(state, [](const AppPhase &p) { return p == AppPhase(Done{0, 1}); }));
    EXPECT_EQ(state.lastResults().size(), 1);
    EXPECT_EQ(state.categories()[0]->items().size(), 1);
}

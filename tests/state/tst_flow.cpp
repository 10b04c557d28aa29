// The whole flow without a window: the Mac catalogue over a fixture home,
// every system tool replaced by a fake, real removals into the home's Trash.
// (The Linux catalogue's walk goes through the window, in tests/e2e.)
#include "core/clean/Logger.h"
#include "core/scan/CategoryDefinitions.h"
#include "core/state/AppState.h"
#include "core/state/Legal.h"
#include "platform/Platform.h"

#include "support/FakeTool.h"
#include "support/TempHome.h"
#include "support/ToolScope.h"
#include "support/TrashCli.h"
#include "support/TreeBuilder.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Phases;

// Finds a category by id so that the test does not depend on its place in the catalogue. The
// result is null when no id matches, so callers check it before use.
CleanupCategory *categoryById(AppState &state, const QString &id) {
    for (CleanupCategory *category : state.categories()) {
        if (category->id() == id)
            return category;
    }
    return nullptr;
}

} // namespace

TEST(Flow, TermsScanSelectReviewCleanDone) {
    TempHome home;
    TreeBuilder tree(home.path());
    // These files are really scanned and removed. The two caches differ widely in size, 300000
    // against 20000, so their order by size does not hinge on how exactly the scan measures.
    const QString big = tree.file(QStringLiteral("Library/Caches/com.example.big/blob"), 300000);
    tree.file(QStringLiteral("Library/Caches/com.example.small/blob"), 20000);
    const QString log = tree.file(QStringLiteral("Library/Logs/app.log"), 50000);
    // Lies inside the logs folder but must be reported by the diagnostic reports category alone;
    // the item counts after the scan check that it is not listed twice.
    tree.file(QStringLiteral("Library/Logs/DiagnosticReports/crash.ips"), 9000);
    const QString keep = tree.file(QStringLiteral("Documents/keep.txt"), 100);

    FakeTools fakes;
    SystemTools tools;
    // The fakes cover different answers: a heading with no snapshots under it, a failure with exit
    // code 72 and an error text, a success without output, and two tools that are absent. The scan
    // has to reach Results with all of them.
    tools.tmutil =
        fakes.addPrinting(QStringLiteral("tmutil"), QStringLiteral("Snapshots for disk /:\n"));
    tools.xcrun = fakes.addPrinting(QStringLiteral("xcrun"), QString(), 72,
                                    QStringLiteral("xcrun: error: unable to find utility\n"));
    tools.mdfind = fakes.addPrinting(QStringLiteral("mdfind"), QString());
    tools.osascript = fakes.missing(QStringLiteral("osascript"));
    tools.pkexec = fakes.missing(QStringLiteral("pkexec"));
    // Declared before both states, so it is destroyed after them.
    ToolScope scope(tools);

    {
        // Built before any acceptance is recorded, so it must open on the terms. The phase is
        // settled at construction, which is why a second state is created after the acceptance to
        // reach Welcome.
        AppState first;
        EXPECT_EQ(first.phase(), AppPhase(TermsGate{}));
    }
    Legal::recordAcceptance();
    AppState state(CategoryDefinitions::forMac());
    ASSERT_EQ(state.phase(), AppPhase(Welcome{}));
    // Adding a category to the Mac catalogue, or removing one, means changing this number. The
    // progress texts below are built from the catalogue itself and adapt on their own.
    ASSERT_EQ(state.categories().size(), 17);
    EXPECT_TRUE(state.fullDiskAccessGranted());

    QList<AppPhase> phases;
    QObject::connect(&state, &AppState::phaseChanged, &state,
                     [&] { phases.append(state.phase()); });

    // Scan: one progress text per category, in catalogue order, then results.
    state.startScan();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.phase() == AppPhase(Results{}); }, 60000));
    // With 17 categories this grows to 19 entries: the opening text, one for each category, and
    // Results.
    QList<AppPhase> expected{Scanning{QStringLiteral("Getting ready\u2026")}};
    for (const CleanupCategory *category : state.categories())
        expected.append(
            Scanning{QStringLiteral("Checking ") + category->name() + QStringLiteral("\u2026")});
    expected.append(Results{});
    EXPECT_EQ(phases, expected);

    CleanupCategory *caches = categoryById(state, QStringLiteral("user-caches"));
    CleanupCategory *logs = categoryById(state, QStringLiteral("user-logs"));
    CleanupCategory *reports = categoryById(state, QStringLiteral("diagnostic-reports"));
    ASSERT_TRUE(caches && logs && reports);
    // Two entries for two folders: a cache is listed as the folder directly under Caches and not
    // as the blob inside it.
    ASSERT_EQ(caches->items().size(), 2);
    EXPECT_EQ(caches->items()[0].displayName, QStringLiteral("com.example.big")) << "largest first";
    ASSERT_EQ(logs->items().size(), 1) << "the crash reports folder is an entry of its own";
    EXPECT_EQ(reports->items().size(), 1);
    EXPECT_EQ(state.totalSelectedCount(), 0) << "nothing is selected after a scan";
    EXPECT_GT(state.totalFoundSize(), 0);

    // Select the big cache and the log, review, confirm.
    caches->setSelectedIDs({caches->items()[0].id});
    logs->toggleSelectAll();
    // Taken from the scanned items, as the measured size need not equal the length written. It has
    // to be read now, because the clean drops both items from their categories.
    const qint64 selectedBytes = caches->items()[0].sizeBytes + logs->items()[0].sizeBytes;
    EXPECT_EQ(state.totalSelectedSize(), selectedBytes);
    EXPECT_EQ(state.totalSelectedCount(), 2);
    EXPECT_TRUE(state.nonSafeSelections().isEmpty());

    state.requestClean();
    ASSERT_EQ(state.phase(), AppPhase(Confirming{}));
    EXPECT_FALSE(state.responsibilityAcknowledged());
    state.setResponsibilityAcknowledged(true);

    // Forgets the scan and confirmation phases so that the comparison below starts with the clean.
    phases.clear();
    state.performClean();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return std::holds_alternative<Done>(state.phase()); }, 60000));
    EXPECT_EQ(phases,
              (QList<AppPhase>{Cleaning{QStringLiteral("Starting\u2026")},
                               Cleaning{QStringLiteral("App & User Caches: com.example.big")},
                               Cleaning{QStringLiteral("App & System Logs: app.log")},
                               Done{selectedBytes, 0}}));

    // The two items are in the Trash, listed by a real freedesktop client, and
    // logged; everything else is where it was.
    EXPECT_FALSE(QFileInfo::exists(big));
    EXPECT_FALSE(QFileInfo::exists(log));
    EXPECT_TRUE(QFileInfo::exists(keep));
    // The unselected cache shows that the clean removed the chosen entry and not the whole Caches
    // folder.
    EXPECT_TRUE(QFileInfo::exists(home / QStringLiteral("Library/Caches/com.example.small")));
    const QString listed = QString::fromUtf8(TrashCli::list());
    EXPECT_TRUE(listed.contains(home / QStringLiteral("Library/Caches/com.example.big")));
    EXPECT_TRUE(listed.contains(log));

    QFile logFile(Logger::logPath());
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
    const QString logText = QString::fromUtf8(logFile.readAll());
    // The text is matched from the closing bracket before the message to the line break after the
    // path, so a longer path that merely begins the same way would not pass.
    EXPECT_TRUE(logText.contains(QStringLiteral("] Moved to Trash: ") +
                                 home / QStringLiteral("Library/Caches/com.example.big\n")));
    EXPECT_TRUE(logText.contains(QStringLiteral("] Moved to Trash: ") + log + QLatin1Char('\n')));

    // The category pointers fetched after the scan are still used here: a clean edits the
    // categories' items in place.
    EXPECT_EQ(caches->items().size(), 1);
    EXPECT_TRUE(logs->items().isEmpty());
    EXPECT_EQ(state.totalSelectedCount(), 0);
    ASSERT_EQ(state.lastResults().size(), 2);
    EXPECT_TRUE(state.lastResults()[0].success);
    // Results keep the catalogue order of the cleaned categories, caches first and logs second.
    EXPECT_EQ(state.lastResults()[1].categoryName, QStringLiteral("App & System Logs"));
}

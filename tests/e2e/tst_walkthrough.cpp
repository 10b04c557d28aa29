// The whole program through its real widgets, looking for the Mac's kinds of
// data over a fixture home with every system tool replaced by a fake and this
// system's Trash: terms → welcome → scan → results → select →
// review → clean → done, then the Trash and the cleanup log are checked;
// then Put Back returns the fixture home to what it was.
#include "WindowDriver.h"

#include "core/clean/Logger.h"
#include "core/state/AppState.h"
#include "platform/Platform.h"
#include "ui/done/DoneView.h"
#include "ui/kit/GradientProminentButton.h"
#include "ui/MainWindow.h"
#include "ui/putback/PutBackDialog.h"
#include "ui/results/CategoryItemList.h"
#include "ui/results/CategoryRowView.h"
#include "ui/results/ResultsView.h"
#include "ui/RootView.h"
#include "ui/terms/TermsGateView.h"
#include "ui/welcome/LastCleanupLink.h"
#include "ui/welcome/WelcomeView.h"

#include "support/FakeTool.h"
#include "support/MacCatalogueOnLinux.h"
#include "support/TempHome.h"
#include "support/ToolScope.h"
#include "support/TrashCli.h"
#include "support/TreeBuilder.h"
#include "support/TreeSnapshot.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace WindowDriver;

TEST(Walkthrough, TermsToDoneThroughTheWindow) {
    TempHome home;
    TreeBuilder tree(home.path());
    tree.file(QStringLiteral("Library/Caches/com.example.big/blob"), 300000);
    tree.file(QStringLiteral("Library/Caches/com.example.small/blob"), 20000);
    const QString log = tree.file(QStringLiteral("Library/Logs/app.log"), 50000);
    const QString bigCache = home / QStringLiteral("Library/Caches/com.example.big");
    const QByteArray fixture = QFile::encodeName(home / QStringLiteral("Library"));
    const QByteArray before = treeSnapshot(fixture, false);

    FakeTools fakes;
    ToolScope scope(fakes.listingNothing());
    MacCatalogueScope mac;

    MainWindow window;
    ResultsView *results = scanFromTheTerms(window);
    ASSERT_NE(results, nullptr);
    AppState &state = window.state();
    CleanupCategory *caches = state.categories()[0];
    CleanupCategory *logs = state.categories()[2];
    ASSERT_EQ(caches->id(), QStringLiteral("user-caches"));
    ASSERT_EQ(logs->id(), QStringLiteral("user-logs"));
    EXPECT_FALSE(results->reviewButton()->isEnabled()) << "nothing is selected after a scan";

    // Open the caches row and tick its largest item; select the whole logs row.
    CategoryRowView *cachesRow = results->row(caches);
    ASSERT_NE(cachesRow, nullptr);
    click(cachesRow->chevronButton());
    CategoryItemList *cachesList = openedList(cachesRow);
    ASSERT_NE(cachesList, nullptr);
    ASSERT_EQ(cachesList->model()->rowCount(), 2);
    clickBox(cachesList, 0);
    CategoryRowView *logsRow = results->row(logs);
    ASSERT_NE(logsRow, nullptr);
    logsRow->selectAllBox()->click();
    EXPECT_EQ(caches->selectedIDs(), QSet<QString>{bigCache});
    EXPECT_EQ(state.totalSelectedCount(), 2);

    DoneView *done = reviewAndClean(window, results);
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->shownFailures().isEmpty());
    ASSERT_TRUE(std::holds_alternative<Phases::Done>(state.phase()));
    EXPECT_GT(std::get<Phases::Done>(state.phase()).freedBytes, 0);

    // Both items sit in the freedesktop Trash and each has its log line.
    EXPECT_FALSE(QFileInfo::exists(bigCache));
    EXPECT_FALSE(QFileInfo::exists(log));
    EXPECT_TRUE(QFileInfo::exists(home / QStringLiteral("Library/Caches/com.example.small")));
    const QString listed = QString::fromUtf8(TrashCli::list());
    EXPECT_TRUE(listed.contains(bigCache)) << listed.toStdString();
    EXPECT_TRUE(listed.contains(log)) << listed.toStdString();
    QFile logFile(Logger::logPath());
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
    const QString logText = QString::fromUtf8(logFile.readAll());
    EXPECT_TRUE(
        logText.contains(QStringLiteral("] Moved to Trash: ") + bigCache + QLatin1Char('\n')));
    EXPECT_TRUE(logText.contains(QStringLiteral("] Moved to Trash: ") + log + QLatin1Char('\n')));

    // Put Back: both items return, the Trash no longer lists them and each
    // has its log line; the fixture home is what it was before the clean.
    ASSERT_NE(done->putBackButton(), nullptr);
    click(done->putBackButton());
    PutBackDialog *summary = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (summary = done->findChild<PutBackDialog *>()) != nullptr; }, 5000));
    ASSERT_EQ(summary->outcomes().size(), 2);
    for (const PutBack::ItemOutcome &outcome : summary->outcomes())
        EXPECT_TRUE(outcome.fine()) << outcome.text().toStdString();
    EXPECT_EQ(treeSnapshot(fixture, false), before);
    EXPECT_TRUE(TrashCli::list().isEmpty()) << TrashCli::list().toStdString();
    QFile logAfter(Logger::logPath());
    ASSERT_TRUE(logAfter.open(QIODevice::ReadOnly));
    const QString logTextAfter = QString::fromUtf8(logAfter.readAll());
    EXPECT_EQ(logTextAfter.count(QStringLiteral("] Put back from Trash: ") + bigCache +
                                 QLatin1Char('\n')),
              1);
    EXPECT_EQ(
        logTextAfter.count(QStringLiteral("] Put back from Trash: ") + log + QLatin1Char('\n')), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return done->putBackButton() == nullptr; }, 5000))
        << "nothing is left to put back";
    click(summary->closeButton());

    click(done->doneButton());
    WelcomeView *again = waitForScreen<WelcomeView>(window);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->lastCleanupLink()->isHidden()) << "nothing left to offer";
}

TEST(Walkthrough, EmptyingTheTrashInTheSameCleanKeepsWhatTheCleanMovedThere) {
    // Items in catalogue order before the Trash entry (logs, crash reports,
    // developer caches) and after it (a device backup, a Photos cache), and
    // the Trash itself, selected together.
    TempHome home;
    TreeBuilder tree(home.path());
    QStringList logs, reports, devCaches;
    for (const char *name : {"one.log", "two.log", "three.log", "kept.log"})
        logs.append(tree.file(QStringLiteral("Library/Logs/") + QLatin1String(name), 20000));
    for (const char *name : {"a.ips", "b.ips", "c.ips", "kept.ips"})
        reports.append(tree.file(
            QStringLiteral("Library/Logs/DiagnosticReports/") + QLatin1String(name), 20000));
    tree.file(QStringLiteral(".npm/_cacache/index"), 30000);
    tree.file(QStringLiteral(".cache/pip/wheel"), 30000);
    devCaches << home / QStringLiteral(".npm/_cacache") << home / QStringLiteral(".cache/pip");
    const QString backup = home / QStringLiteral("Library/Application Support/MobileSync/Backup/"
                                                 "00008030-001");
    tree.file(QStringLiteral("Library/Application Support/MobileSync/Backup/00008030-001/"
                             "Manifest.db"),
              40000);
    const QString photos =
        home / QStringLiteral("Pictures/Photos Library.photoslibrary/resources/caches/compute");
    tree.file(QStringLiteral("Pictures/Photos Library.photoslibrary/resources/caches/compute/a"),
              25000);
    // Already in the Trash: one item trashed the ordinary way.
    const QString old = tree.file(QStringLiteral("Documents/old draft.txt"), 10000);
    ASSERT_TRUE(Platform::current().moveToTrash(old).ok());

    FakeTools fakes;
    ToolScope scope(fakes.listingNothing());
    MacCatalogueScope mac;

    MainWindow window;
    ResultsView *results = scanFromTheTerms(window);
    ASSERT_NE(results, nullptr);
    AppState &state = window.state();

    const QStringList moved =
        logs.mid(0, 3) + reports.mid(0, 3) + devCaches + QStringList{backup, photos};
    tick(results, categoryWithId(state, QStringLiteral("user-logs")), logs.mid(0, 3));
    tick(results, categoryWithId(state, QStringLiteral("diagnostic-reports")), reports.mid(0, 3));
    tick(results, categoryWithId(state, QStringLiteral("dev-tool-caches")), devCaches);
    CleanupCategory *trash = categoryWithId(state, QStringLiteral("trash-folders"));
    ASSERT_NE(trash, nullptr);
    ASSERT_EQ(trash->items().size(), 1);
    results->row(trash)->selectAllBox()->click();
    tick(results, categoryWithId(state, QStringLiteral("iphone-backups")), {backup});
    tick(results, categoryWithId(state, QStringLiteral("photos-caches")), {photos});
    ASSERT_EQ(state.totalSelectedCount(), 11);

    // A Photos cache is an advanced item.
    DoneView *done = reviewAndClean(window, results, true);
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->shownFailures().isEmpty());

    // All ten moved items are in the Trash and listed; only what was in it
    // before the clean was emptied.
    const QByteArray listed = TrashCli::list();
    for (const QString &path : moved) {
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
        EXPECT_EQ(TrashCli::timesListed(QFile::encodeName(path)), 1) << path.toStdString();
    }
    EXPECT_FALSE(listed.contains(QFile::encodeName(old))) << "the old item was emptied";
    for (const QString &kept : {logs.at(3), reports.at(3)})
        EXPECT_TRUE(QFileInfo::exists(kept)) << kept.toStdString();

    QFile logFile(Logger::logPath());
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
    const QString logText = QString::fromUtf8(logFile.readAll());
    const QString trashFolder = Platform::current().homeTrashDirectory();
    EXPECT_TRUE(logText.contains(QStringLiteral("] Emptied Trash folder: ") + trashFolder +
                                 QLatin1Char('\n')))
        << logText.toStdString();
    for (const QString &path : moved)
        EXPECT_TRUE(
            logText.contains(QStringLiteral("] Moved to Trash: ") + path + QLatin1Char('\n')))
            << path.toStdString();
}

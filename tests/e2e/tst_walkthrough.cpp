// The whole program through its real widgets, over a fixture home with every
// system tool replaced by a fake: terms → welcome → scan → results → select →
// review → clean → done, then the Trash and the cleanup log are checked;
// then Put Back returns the fixture home to what it was.
#include "core/clean/Logger.h"
#include "core/state/AppState.h"
#include "platform/Platform.h"
#include "ui/GradientProminentButton.h"
#include "ui/LastCleanupLink.h"
#include "ui/MainWindow.h"
#include "ui/results/CategoryItemLine.h"
#include "ui/results/CategoryRowView.h"
#include "ui/results/ConfirmationSheet.h"
#include "ui/results/DoneView.h"
#include "ui/results/PutBackDialog.h"
#include "ui/results/ResultsView.h"
#include "ui/RootView.h"
#include "ui/TermsGateView.h"
#include "ui/WelcomeView.h"
#include "ui/WrappingCheckBox.h"

#include "support/FakeTool.h"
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

namespace {

template <typename Screen>
Screen *waitForScreen(MainWindow &window) {
    Screen *screen = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            screen = qobject_cast<Screen *>(window.rootView()->currentScreen());
            return screen != nullptr;
        },
        60000);
    return shown ? screen : nullptr;
}

void click(QAbstractButton *button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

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
    SystemTools tools;
    tools.tmutil = fakes.addPrinting(QStringLiteral("tmutil"), QString());
    tools.xcrun = fakes.addPrinting(QStringLiteral("xcrun"), QString(), 72);
    tools.mdfind = fakes.addPrinting(QStringLiteral("mdfind"), QString());
    tools.osascript = fakes.missing(QStringLiteral("osascript"));
    tools.pkexec = fakes.missing(QStringLiteral("pkexec"));
    tools.xdgOpen = fakes.missing(QStringLiteral("xdg-open"));
    ToolScope scope(tools);

    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Terms: accept stays disabled until the box is ticked.
    TermsGateView *terms = waitForScreen<TermsGateView>(window);
    ASSERT_NE(terms, nullptr);
    EXPECT_FALSE(terms->acceptButton()->isEnabled());
    terms->agreementBox()->checkBox()->click();
    click(terms->acceptButton());

    WelcomeView *welcome = waitForScreen<WelcomeView>(window);
    ASSERT_NE(welcome, nullptr);
    click(welcome->scanButton());

    ResultsView *results = waitForScreen<ResultsView>(window);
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return cachesRow->itemLines().size() == 2; }, 5000));
    cachesRow->itemLines().first()->checkBox()->click();
    CategoryRowView *logsRow = results->row(logs);
    ASSERT_NE(logsRow, nullptr);
    logsRow->selectAllBox()->click();
    EXPECT_EQ(caches->selectedIDs(), QSet<QString>{bigCache});
    EXPECT_EQ(state.totalSelectedCount(), 2);

    click(results->reviewButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return results->sheet() != nullptr; }, 5000));
    ConfirmationSheet *sheet = results->sheet();
    EXPECT_FALSE(sheet->confirmButton()->isEnabled());
    sheet->responsibilityBox()->checkBox()->click();
    click(sheet->confirmButton());

    DoneView *done = waitForScreen<DoneView>(window);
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

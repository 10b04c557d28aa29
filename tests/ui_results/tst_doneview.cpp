/*
 * Checks the screen shown after a clean: its summary, the list of failed items and its buttons.
 * The view gets the number of bytes and of failures as arguments, and reads the failed items from
 * the state's last results, so some tests run a clean that is bound to fail while others start
 * from an empty state. A recording platform stands in for the desktop: it notes what the view asks
 * for and answers with success or failure as the test sets it.
 */
#include "core/clean/Logger.h"
#include "RecordingPlatform.h"
#include "ResultsTestSupport.h"

#include "platform/Formatting.h"
#include "support/TempHome.h"
#include "ui/done/DoneView.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/GradientProminentButton.h"
#include "ui/kit/SymbolTextLabel.h"
#include "ui/kit/TextEntryList.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTextLayout>
#include <QUrl>

#include <cmath>

#include <gtest/gtest.h>

using namespace ResultsTest;

namespace {

// A state after a clean in which the given items failed: each lies outside
// its category's permitted folder, so the cleaner refuses it.
struct CleanedState {
    // Building one runs a whole clean: make the items, select them, start, and wait for the done
    // phase.
    explicit CleanedState(const QStringList &names) {
        QList<CleanupItem> items;
        // The items lie under "elsewhere" while the category permits "permitted", so they fail for
        // certain, whatever is on the disk.
        for (const QString &name : names)
            items.append(trashItem(home / QStringLiteral("elsewhere"), name, 100));
        state = std::make_unique<AppState>(
            makeCategories({{QStringLiteral("caches"), RiskTier::Safe, items,
                             QStringList{home / QStringLiteral("permitted")}}}));
        state->categories().first()->toggleSelectAll();
        state->performClean();
        // A constructor cannot use ASSERT_TRUE, which returns from the function with a value-less
        // return, so the outcome is stored and the test asserts on it.
        done = waitFor([this] { return std::holds_alternative<Phases::Done>(state->phase()); });
    }

    // The home comes first because the paths of the items are built from it, and the platform
    // comes before the state so that it is still in place when the state is destroyed.
    TempHome home;
    RecordingPlatformScope platform;
    std::unique_ptr<AppState> state;
    bool done = false;
};

// An absent message is allowed and stands for a failure without a known reason.
CleanupResult failure(const QString &category, const QString &name,
                      std::optional<QString> message) {
    return {category, trashItem(QStringLiteral("/r"), name, 1), false, std::move(message)};
}

} // namespace

TEST(DoneView, ListsEveryFailedItemWithItsMessage) {
    CleanedState cleaned({QStringLiteral("first"), QStringLiteral("second")});
    ASSERT_TRUE(cleaned.done);
    ASSERT_EQ(cleaned.state->lastResults().size(), 2);
    // The arguments are the bytes removed, 0 as both items were refused, and the number of
    // failures, 2.
    DoneView view(*cleaned.state, 0, 2);
    view.show();

    EXPECT_EQ(view.failuresText(),
              QStringLiteral("2 item(s) couldn't be removed. Nothing was harmed; they were simply "
                             "skipped."));
    const QList<QStringList> shown = view.shownFailures();
    ASSERT_EQ(shown.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // The loop compares the view with the results it was made from. The two checks after it
        // use fixed texts, so an error in the results themselves would show as well.
        const CleanupResult &result = cleaned.state->lastResults().at(i);
        EXPECT_EQ(shown.at(i).at(0), QStringLiteral("Caches \u2014 ") + result.item.displayName);
        EXPECT_EQ(shown.at(i).at(1), result.errorMessage.value_or(QStringLiteral("unknown error")));
    }
    EXPECT_EQ(shown.at(0).at(0), QStringLiteral("Caches \u2014 first"));
    EXPECT_EQ(shown.at(1).at(0), QStringLiteral("Caches \u2014 second"));
    EXPECT_EQ(view.summaryText(), QStringLiteral("Moved ") + Formatting::byteCount(0) +
                                      QStringLiteral(" to the Trash (or removed it directly, "
                                                     "where noted)."));
}

// A message that wraps onto two or three lines in the list is shown whole:
// the list is as tall as its entries wrapped at the width it is drawn at,
// and the box around it holds all of it.
TEST(DoneView, AWrappingFailureMessageIsShownWhole) {
    // An item that vanished before the clean reached it: the message names
    // its long path.
    TempHome home;
    // Installed before the state is built, so that the clean and the views already use it.
    RecordingPlatformScope platform;
    const QString root = home / QStringLiteral("caches");
    const QString name =
        QStringLiteral("com.example.a-helper-with-a-long-bundle-identifier.renderer.shared-cache");
    const QString path = root + QLatin1Char('/') + name;
    // The file is never created, but its path lies inside the permitted folder. The clean
    // therefore accepts the item and fails when it comes to move it. The path serves as the id
    // too.
    AppState state(makeCategories({{QStringLiteral("caches"),
                                    RiskTier::Safe,
                                    {{path, name, path, 1000, CleanupActions::Trash{}, true}},
                                    QStringList{root}}}));
    state.categories().first()->toggleSelectAll();
    state.performClean();
    ASSERT_TRUE(waitFor([&] { return std::holds_alternative<Phases::Done>(state.phase()); }));
    ASSERT_EQ(state.lastResults().size(), 1);
    ASSERT_FALSE(state.lastResults().first().success);
    // Two window sizes, because the list's height depends on its width and must be right for both.
    for (const QSize window : {QSize(860, 680), QSize(1400, 900)}) {
        DoneView view(state, 0, 1);
        view.resize(window);
        view.show();
        // Lets the pending layout run; before that the list does not have its final width.
        QCoreApplication::processEvents();
        TextEntryList *list = view.failureList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->entryCount(), 1);

        const QString message = list->entry(0).at(1);
        const QFont font = AppFont::system(TextStyle::Caption2);
        QTextLayout layout(message, font);
        // Wraps the message a second time, outside the list but with the same font and width, to
        // get the height the list should have reserved.
        const qreal wrapped = TextEntryList::wrapText(layout, list->width());
        ASSERT_GE(layout.lineCount(), 2) << "the message must wrap for this check to mean anything";
        const QFontMetrics metrics(font);
        // Guards the measurement itself: the height must cover all lines, less one pixel for
        // rounding. For three lines of 13 pixels that is at least 38.
        EXPECT_GE(std::ceil(wrapped), layout.lineCount() * metrics.height() - 1);

        const QRect text = list->paragraphRect(0, 1);
        // The text height can be a fraction, and rounding down would cut the last line, so it is
        // rounded up.
        EXPECT_EQ(text.height(), static_cast<int>(std::ceil(wrapped)));
        EXPECT_LE(text.bottom(), list->viewport()->rect().bottom())
            << "window " << window.width() << "x" << window.height() << ": the list is "
            << list->height() << " tall, its text needs " << text.bottom() + 1;
        EXPECT_EQ(list->height(), list->heightForWidth(list->width()));
        const QWidget *box = list->parentWidget();
        // The list can have the right height and still be cut off by its parent, so the box is
        // checked as well.
        EXPECT_LE(list->geometry().bottom(), box->rect().bottom());
    }
}

TEST(DoneView, FailureEntriesSkipSuccessesAndNameAMissingMessage) {
    CleanupResult success{QStringLiteral("Logs"),
                          trashItem(QStringLiteral("/r"), QStringLiteral("ok"), 5), true,
                          std::nullopt};
    const QList<CleanupResult> results{
        failure(QStringLiteral("Caches"), QStringLiteral("a"), QStringLiteral("Permission denied")),
        success,
        failure(QStringLiteral("Backups"), QStringLiteral("b"), std::nullopt),
    };
    // Works on a plain list of results and needs no view. The order is kept, the success between
    // the two failures is left out, and the missing message becomes "unknown error".
    EXPECT_EQ(DoneView::failureEntries(results),
              (QList<QStringList>{
                  {QStringLiteral("Caches \u2014 a"), QStringLiteral("Permission denied")},
                  {QStringLiteral("Backups \u2014 b"), QStringLiteral("unknown error")}}));
}

TEST(DoneView, NoFailuresMeansNoFailuresGroup) {
    TempHome home;
    AppState state(makeCategories({}));
    // The byte count is passed in and shown as given, although this state has never run a clean.
    DoneView view(state, 1'250'000'000, 0);
    EXPECT_EQ(view.failuresText(), QString());
    EXPECT_TRUE(view.shownFailures().isEmpty());
    EXPECT_EQ(view.summaryText(), QStringLiteral("Moved ") + Formatting::byteCount(1'250'000'000) +
                                      QStringLiteral(" to the Trash (or removed it directly, "
                                                     "where noted)."));
}

TEST(DoneView, EmptyingTheTrashTurnsIntoTrashEmptiedWhateverTheOutcome) {
    for (const bool succeeds : {true, false}) {
        TempHome home;
        RecordingPlatformScope scope;
        // Set before the click, as the platform's answer is given during it.
        scope.platform().emptyTrashSucceeds = succeeds;
        AppState state(makeCategories({}));
        DoneView view(state, 0, 0);
        view.show();
        EXPECT_FALSE(view.trashEmptied());
        ASSERT_NE(view.emptyTrashButton(), nullptr);
        click(view.emptyTrashButton());
        EXPECT_EQ(scope.platform().emptyTrashCalls, 1);
        EXPECT_TRUE(view.trashEmptied());
        // The button is gone after one use, even when emptying failed, so there is no second try
        // from this screen; the label takes its place.
        EXPECT_EQ(view.emptyTrashButton(), nullptr);
        ASSERT_NE(view.trashEmptiedLabel(), nullptr);
        EXPECT_EQ(view.trashEmptiedLabel()->text(), QStringLiteral("Trash emptied"));
        EXPECT_EQ(view.trashEmptiedLabel()->symbol(), QStringLiteral("checkmark.circle.fill"));
    }
}

TEST(DoneView, ViewCleanupLogRevealsTheLogOnlyWhenItExists) {
    TempHome home;
    RecordingPlatformScope scope;
    AppState state(makeCategories({}));
    DoneView view(state, 0, 0);
    const QString folder = Platform::current().logDirectory();
    // Makes sure the log folder lies in the temporary home before anything is written, so the test
    // cannot touch a real log.
    ASSERT_TRUE(folder.startsWith(home.path())) << folder.toStdString();

    // The folder exists after this click but the log does not, so there is nothing to reveal and
    // the platform is not asked.
    click(view.viewLogButton());
    EXPECT_TRUE(scope.platform().revealedPaths.isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isDir()) << "asking for the log's path creates its folder";

    const QString log = folder + QStringLiteral("/cleanup.log");
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[2025-03-01T14:05:09Z] Moved to Trash: /x\n");
    file.close();
    click(view.viewLogButton());
    EXPECT_EQ(scope.platform().revealedPaths, QStringList{log});
    EXPECT_TRUE(scope.platform().openedAddresses.isEmpty()) << "the reveal worked";
    EXPECT_EQ(view.logPathMessage(), nullptr);
    EXPECT_EQ(Logger::logPath(), log);
}

TEST(DoneView, ViewCleanupLogFallsBackToTheFolderAndThenToThePath) {
    TempHome home;
    RecordingPlatformScope scope;
    AppState state(makeCategories({}));
    DoneView view(state, 0, 0);
    view.show();
    // Asking for the path also creates the folder, which is why the file can be opened for writing
    // straight away.
    const QString log = Logger::logPath();
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString folderAddress = QUrl::fromLocalFile(QFileInfo(log).absolutePath()).toString();

    // No file browser answers: the folder opens with the desktop's handler.
    scope.platform().revealSucceeds = false;
    // The reveal is tried first and noted even though it fails, then the folder is opened by its
    // address. As that works, no message appears.
    click(view.viewLogButton());
    EXPECT_EQ(scope.platform().revealedPaths, QStringList{log});
    EXPECT_EQ(scope.platform().openedAddresses, QStringList{folderAddress});
    EXPECT_EQ(view.logPathMessage(), nullptr);

    // Nothing opens it either: the path is shown, selectable and copyable.
    scope.platform().openSucceeds = false;
    click(view.viewLogButton());
    // One address from the first click and one from this one: a failed attempt is noted as well.
    EXPECT_EQ(scope.platform().openedAddresses.size(), 2);
    QMessageBox *message = view.logPathMessage();
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->informativeText(), log);
    EXPECT_TRUE(message->textInteractionFlags() & Qt::TextSelectableByMouse);
    QAbstractButton *copy = nullptr;
    for (QAbstractButton *button : message->buttons()) {
        if (button->text() == QStringLiteral("Copy Path"))
            copy = button;
    }
    ASSERT_NE(copy, nullptr);
    // Emptied first, so that the path found afterwards can only have come from the button.
    QGuiApplication::clipboard()->clear();
    copy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), log);
}

TEST(DoneView, DoneReturnsToWelcomeAndScanAgainScans) {
    TempHome home;
    AppState state(makeCategories({{QStringLiteral("a"), RiskTier::Safe, {}}}));
    state.setPhase(Phases::Done{0, 0});
    {
        // The first view is destroyed at the end of this block, so it is no longer there when the
        // phase is set back to done for the second one.
        DoneView view(state, 0, 0);
        click(view.doneButton());
        EXPECT_TRUE(std::holds_alternative<Phases::Welcome>(state.phase()));
    }
    state.setPhase(Phases::Done{0, 0});
    DoneView view(state, 0, 0);
    click(view.scanAgainButton());
    EXPECT_TRUE(std::holds_alternative<Phases::Scanning>(state.phase()));
    // A category without items still leads to the results. The wait also lets the scan end before
    // the state is destroyed.
    EXPECT_TRUE(waitFor([&] { return std::holds_alternative<Phases::Results>(state.phase()); }));
}

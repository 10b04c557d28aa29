// The whole program through its real widgets, over a fixture Linux home with
// every system tool missing: terms → welcome → scan → results → select in
// several entries → review → clean → done, then the Trash (with trash-list)
// and the cleanup log are checked.
#include "WindowDriver.h"

#include "core/clean/Logger.h"
#include "core/state/AppState.h"
#include "platform/Platform.h"
#include "ui/done/DoneView.h"
#include "ui/kit/GradientProminentButton.h"
#include "ui/results/CategoryRowView.h"
#include "ui/results/ResultsView.h"
#include "ui/welcome/WelcomeView.h"

#include "support/FakeTool.h"
#include "support/TempHome.h"
#include "support/ToolScope.h"
#include "support/TrashCli.h"
#include "support/TreeBuilder.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

using namespace WindowDriver;

// The fixture home and the tool scope are set up before the window, so the scan sees only them.
// Locals are destroyed in reverse order, so the window goes first, while the scope and the home
// still exist.
TEST(LinuxWalkthrough, TermsToDoneThroughTheWindow) {
    TempHome home;
    TreeBuilder tree(home.path());
    // The sizes are far apart so that the order of the two app caches is certain: 300000 bytes
    // comes before 20000 in the names checked below.
    tree.file(QStringLiteral(".cache/com.example.big/blob"), 300000);
    tree.file(QStringLiteral(".cache/com.example.small/blob"), 20000);
    tree.dir(QStringLiteral(".cache/only-empty-folders/a/b"));
    tree.file(QStringLiteral(".cache/thumbnails/normal/0a1b.png"), 40000);
    // The browser item is expected to be the cache2 folder, not the profile around it; the checks
    // at the end want cache2 gone and the profile still there.
    tree.file(QStringLiteral(".cache/mozilla/firefox/abcd.default-release/cache2/entries/E1"),
              80000);
    tree.file(QStringLiteral(".cache/pip/http-v2/a/b/c"), 60000);
    const QString scratch = tree.file(QStringLiteral("tmp/export-draft.pdf"), 30000);
    const QString keep = tree.file(QStringLiteral("Documents/keep.txt"), 100);
    // The expected paths name folders, not the files written into them, because a cache is offered
    // and moved as one folder.
    const QString bigCache = home / QStringLiteral(".cache/com.example.big");
    const QString firefoxCache =
        home / QStringLiteral(".cache/mozilla/firefox/abcd.default-release/cache2");
    const QString pipCache = home / QStringLiteral(".cache/pip");

    FakeTools fakes;
    SystemTools tools;
    // The loop goes over pointers to the fields, so each assignment changes tools itself, which is
    // then handed to the scope.
    for (QString *tool : {&tools.journalctl, &tools.aptGet, &tools.dnf, &tools.snap, &tools.docker,
                          &tools.flatpak, &tools.pacman, &tools.pkexec, &tools.xdgOpen})
        *tool = fakes.missing(QStringLiteral("tool"));
    // An empty fixture system: /var/tmp, /var/log and the rest are not read.
    tools.systemFolderPrefix = tree.dir(QStringLiteral("system"));
    ToolScope scope(tools);

    MainWindow window;
    ResultsView *results = scanFromTheTerms(window);
    ASSERT_NE(results, nullptr);
    AppState &state = window.state();
    CleanupCategory *caches = categoryWithId(state, QStringLiteral("app-caches"));
    CleanupCategory *browsers = categoryWithId(state, QStringLiteral("browser-caches"));
    CleanupCategory *developer = categoryWithId(state, QStringLiteral("dev-tool-caches"));
    CleanupCategory *temporary = categoryWithId(state, QStringLiteral("temp-files"));
    CleanupCategory *thumbnails = categoryWithId(state, QStringLiteral("thumbnails"));
    // Stops here if a category was not found, since the pointers are dereferenced from now on.
    ASSERT_TRUE(caches && browsers && developer && temporary && thumbnails);
    EXPECT_FALSE(results->reviewButton()->isEnabled()) << "nothing is selected after a scan";
    // The folders other entries own, and a tree of empty folders, are not
    // app caches.
    QStringList cacheNames;
    for (const CleanupItem &item : caches->items())
        cacheNames << item.displayName;
    EXPECT_EQ(cacheNames, (QStringList{QStringLiteral("com.example.big"),
                                       QStringLiteral("com.example.small")}));
    EXPECT_EQ(thumbnails->items().size(), 1);

    // Tick the caches row's largest item; select three whole rows.
    tick(results, caches, {bigCache});
    for (CleanupCategory *category : {browsers, developer, temporary}) {
        // With exactly one item in the category, selecting the whole row adds exactly one to the
        // total.
        ASSERT_EQ(category->items().size(), 1) << category->id().toStdString();
        CategoryRowView *row = results->row(category);
        ASSERT_NE(row, nullptr);
        row->selectAllBox()->click();
    }
    // An item's ID is compared with its path here. The set holds one entry, so the click on the
    // first line did not select the small cache as well.
    EXPECT_EQ(caches->selectedIDs(), QSet<QString>{bigCache});
    // One app cache plus one item from each of the three whole rows: 1 + 3 = 4.
    EXPECT_EQ(state.totalSelectedCount(), 4);

    DoneView *done = reviewAndClean(window, results);
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->shownFailures().isEmpty());
    // Asserted before std::get, which throws when the variant holds another phase.
    ASSERT_TRUE(std::holds_alternative<Phases::Done>(state.phase()));
    EXPECT_GT(std::get<Phases::Done>(state.phase()).freedBytes, 0);

    // Every item sits in the freedesktop Trash and has its log line; nothing
    // unselected moved.
    const QString listed = QString::fromUtf8(TrashCli::list());
    QFile logFile(Logger::logPath());
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
    const QString logText = QString::fromUtf8(logFile.readAll());
    for (const QString &moved : {bigCache, firefoxCache, pipCache, scratch}) {
        EXPECT_FALSE(QFileInfo::exists(moved)) << moved.toStdString();
        // The newline ties the match to the end of a line. Without it, the path ending in
        // .cache/pip would also be found in a line for .cache/pip/http-v2.
        EXPECT_TRUE(listed.contains(moved + QLatin1Char('\n'))) << listed.toStdString();
        EXPECT_TRUE(
            logText.contains(QStringLiteral("] Moved to Trash: ") + moved + QLatin1Char('\n')))
            << moved.toStdString();
    }
    // These were offered but not ticked (the small cache, the thumbnail), not offered as app
    // caches (the empty folders), or lie next to or around something that moved (the document, the
    // Firefox profile).
    for (const QString &kept :
         {keep, home / QStringLiteral(".cache/com.example.small"),
          home / QStringLiteral(".cache/thumbnails/normal/0a1b.png"),
          home / QStringLiteral(".cache/only-empty-folders/a/b"),
          home / QStringLiteral(".cache/mozilla/firefox/abcd.default-release")})
        EXPECT_TRUE(QFileInfo::exists(kept)) << kept.toStdString();

    // Leaving the done screen must lead back to the welcome screen, not to the terms, which were
    // accepted earlier in this run.
    click(done->doneButton());
    EXPECT_NE(waitForScreen<WelcomeView>(window), nullptr);
}

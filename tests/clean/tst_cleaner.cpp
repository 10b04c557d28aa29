/*
 * Drives Cleaner against a throwaway home, one cleanup action after another, and checks the
 * returned result, the log text, the arguments that fake tools recorded and what is left on disk.
 * A test builds files under the fixture's allowed root, installs the platform flavour and fakes it
 * needs, then passes one item to Cleaner::perform. The last group passes whole categories to
 * Cleaner::clean and waits for its future. Platform, tool set, simctl resolver and working folder
 * are shared state that the fixture sets up or puts back, and installing a flavour resets the
 * tools, so fakes are set after it. The log grows during a test, so checks compare either the
 * whole log or its last line.
 */
#include "core/clean/Cleaner.h"

#include "core/clean/Logger.h"
#include "core/model/CleanupCategory.h"
#include "core/scan/ScanHelpers.h"
#include "FailingTrashPlatform.h"
#include "platform/LinuxPlatform.h"
#include "platform/MacPlatform.h"
#include "PlatformScope.h"
#include "QtPrinters.h"
#include "RecordingTool.h"
#include "support/FakeTool.h"
#include "support/FoundCategory.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace CleanupActions;

// The display name is derived from the id, so "d1" becomes "Item d1", the text that the progress
// checks further down spell out.
CleanupItem item(const QString &id, std::optional<QString> path, CleanupAction action) {
    return {id, QStringLiteral("Item ") + id, std::move(path), 1000, std::move(action), true};
}

// The item a scan makes for the Trash folder `folder` as it is now.
CleanupItem scannedTrash(const QString &folder, TrashLayout layout) {
    // The scan's own helper builds the item, so its entries hold the names, inodes and change
    // times that emptying later compares with the disk.
    const std::optional<CleanupItem> found = ScanHelpers::trashFolderItem(folder, layout);
    // EXPECT does not stop the function, so the fallback below gives the caller a valid item with
    // no entries instead of reading an empty optional.
    EXPECT_TRUE(found.has_value()) << folder.toStdString();
    return found.value_or(
        CleanupItem{folder, folder, folder, 0, EmptyTrashDirect{layout, {}}, true});
}

// A missing or unreadable file gives the same empty array as an empty one. Callers therefore
// compare with non-empty bytes, or treat empty as "no log yet".
QByteArray contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// lstat looks at the link itself, so a link whose target is gone still counts. QFileInfo::exists
// follows links and would report such a link as absent.
bool isLink(const QString &path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

// Recorded arguments are compared byte for byte, so the expected words are encoded the way a tool
// would receive them.
QList<QByteArray> utf8(const QStringList &texts) {
    QList<QByteArray> result;
    for (const QString &text : texts)
        result.append(text.toUtf8());
    return result;
}

// What trash-cli, a freedesktop client, makes of the home Trash.
struct TrashList {
    // The exit code, or -1 when the process did not exit normally, because QProcess gives the exit
    // code a meaning only after a normal exit.
    int status;
    QString output;
};

TrashList trashList() {
    QProcess list;
    list.start(QStringLiteral("trash-list"), {});
    list.waitForFinished(60000);
    return {list.exitStatus() == QProcess::NormalExit ? list.exitCode() : -1,
            QString::fromUtf8(list.readAllStandardOutput())};
}

// A temporary home with the Linux flavour, fake tools, an allowed root with
// items in it and, outside every root, a canary that must survive.
class CleanerTest : public testing::Test {
protected:
    // The initialisers run in the order the members are declared: home exists before tree and
    // roots take its path, and outsideDir before outsideTree. By the time the body calls
    // install(), the fakes and the tool set are built as well.
    CleanerTest()
        : tree(home.path())
        , outsideTree(QFileInfo(outsideDir.path()).canonicalFilePath())
        , roots{home / QStringLiteral("Library/Caches")} {
        install(std::make_unique<LinuxPlatform>());
        // Seven bytes of 'x', which the destructor compares after every test. A removal that
        // follows a link out of the home shows up there even when the test itself does not look.
        canary = outsideTree.file(QStringLiteral("canary"), 7);
        // Whatever a mistake would put in the working folder lands in the
        // temporary home.
        previousFolder = QDir::currentPath();
        // The relative path in the safety test depends on this: from here "Library/Caches/App"
        // names a folder that really exists.
        QDir::setCurrent(home.path());
        // The freedesktop data folder of an ordinary home, which some Trash
        // implementations expect to find.
        tree.dir(QStringLiteral(".local/share"));
    }

    // The body runs before the members are destroyed, so the process leaves the temporary home
    // before that folder is deleted, and the canary can still be read. The simctl resolver belongs
    // to the class, not to an instance, so one set by a test would otherwise stay in place for the
    // next.
    ~CleanerTest() override {
        QDir::setCurrent(previousFolder);
        Cleaner::setSimctlResolver({});
        EXPECT_EQ(contents(canary), QByteArray(7, 'x')) << "the canary outside must survive";
    }

    // Installs a flavour whose every tool is a missing fake, so nothing real
    // can run; tests then set the fakes they need.
    void install(std::unique_ptr<Platform> platform) {
        // The old scope ends before the new one begins. Assigning directly would construct the new
        // scope first and destroy the old one after it, so the old one's clean-up would run on top
        // of the new flavour.
        scope.reset();
        scope = std::make_unique<PlatformScope>(std::move(platform));
        // Back to the default paths first, because the loop names each fake after the last part of
        // the tool's path. Fakes that a test had set before this call are dropped.
        tools = SystemTools{};
        for (QString *tool : {&tools.du, &tools.tmutil, &tools.xcrun, &tools.mdfind,
                              &tools.osascript, &tools.pkexec, &tools.macOpen, &tools.xdgOpen})
            *tool = fakes.missing(QFileInfo(*tool).fileName());
        Platform::current().setTools(tools);
    }

    // Changes one tool and hands over the whole set again, so fakes set earlier stay in force. It
    // must come after install(), which replaces them.
    void setTool(QString SystemTools::*tool, const QString &path) {
        tools.*tool = path;
        Platform::current().setTools(tools);
    }

    // The log's messages, after checking each line's time stamp.
    QStringList logMessages() const {
        // Matches a stamp such as "[2025-03-01T12:00:00Z] ". Only the shape is checked, so a month
        // of 99 would pass too.
        static const QRegularExpression stamp(
            QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ\\] "));
        QStringList messages;
        const QString text = QString::fromUtf8(contents(Logger::logPath()));
        // No log file and an empty one both come out as no messages. Tests that must tell them
        // apart ask whether the file exists.
        if (text.isEmpty())
            return messages;
        EXPECT_TRUE(text.endsWith(QLatin1Char('\n')));
        // The final line break is cut off before splitting, so "a\nb\n" gives two messages and not
        // a third, empty one.
        for (const QString &line : text.chopped(1).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch match = stamp.match(line);
            EXPECT_TRUE(match.hasMatch()) << line.toStdString();
            // Without a match the captured length is 0, so the line is kept whole and appears in
            // full in the failing comparison.
            messages.append(line.mid(match.capturedLength()));
        }
        return messages;
    }

    // Uses the fixture's one allowed root, Library/Caches. Tests about other roots, or none, call
    // Cleaner::perform directly.
    CleanupResult perform(const CleanupItem &cleanupItem) const {
        return Cleaner::perform(cleanupItem, QStringLiteral("Category"), roots);
    }

    // A nullopt message means that no error text was set, and an empty string does not count as
    // equal to it. freedBytes is not compared here, so tests that care about it check it
    // themselves.
    static void expectResult(const CleanupResult &result, const CleanupItem &cleanupItem,
                             bool success, const std::optional<QString> &message) {
        EXPECT_EQ(result.categoryName, QStringLiteral("Category"));
        EXPECT_EQ(result.item.id, cleanupItem.id);
        EXPECT_EQ(result.item.path, cleanupItem.path);
        EXPECT_EQ(result.success, success);
        EXPECT_EQ(result.errorMessage, message);
    }

    // The order of these members matters. Later ones are built from earlier ones, and destruction
    // runs backwards, so scope ends first, while the fakes and the temporary home still exist.
    TempHome home;
    TreeBuilder tree;
    QTemporaryDir outsideDir;
    TreeBuilder outsideTree;
    QStringList roots;
    QString canary;
    QString previousFolder;
    FakeTools fakes;
    // The set last handed to the platform. setTool() edits this copy, which is how several fakes
    // can be combined.
    SystemTools tools;
    std::unique_ptr<PlatformScope> scope;
};

// The result carries this same text for a failed safety check and for a folder that is no
// recognised Trash. Only the log line tells the two apart.
const QString blocked = QStringLiteral("blocked by internal safety check");

} // namespace

// --- Rows of the outcome table, one group per action -----------------------

TEST_F(CleanerTest, AnItemWithoutAPathIsMissingItAndNotLogged) {
    // A fake that works and records replaces the missing one, so a call made by mistake would
    // leave a trace instead of just failing.
    const RecordingTool pkexec(fakes, QStringLiteral("pkexec"));
    setTool(&SystemTools::pkexec, pkexec.path());
    for (const CleanupItem &noPath :
         {item(QStringLiteral("t"), std::nullopt, Trash{}),
          item(QStringLiteral("a"), std::nullopt, AdminPermanentDelete{})}) {
        SCOPED_TRACE(noPath.id.toStdString());
        expectResult(perform(noPath), noPath, false, QStringLiteral("missing path"));
    }
    // Checked through the file's existence, since logMessages() would also return an empty list
    // for a log that was created but left empty.
    EXPECT_FALSE(QFileInfo::exists(Logger::logPath())) << "nothing is logged";
    EXPECT_TRUE(pkexec.calls().isEmpty());
}

TEST_F(CleanerTest, AnItemThatFailsTheSafetyCheckIsNotTouched) {
    // A Trash that would fail loudly, and an administrator tool that
    // records: neither may be reached.
    auto platform = std::make_unique<FailingTrashPlatform>(QStringLiteral("reached the Trash"));
    // Taken before the pointer is moved. install() hands over ownership but the object stays at
    // its address, so the reference is good until another flavour is installed.
    const FailingTrashPlatform &trash = *platform;
    install(std::move(platform));
    const RecordingTool pkexec(fakes, QStringLiteral("pkexec"));
    setTool(&SystemTools::pkexec, pkexec.path());

    // Makes Library/Preferences a real folder, so the "/../Preferences" case leads to something
    // that exists inside the home but outside the root.
    tree.file(QStringLiteral("Library/Preferences/prefs"), 1);
    const QString inside = tree.file(QStringLiteral("Library/Caches/App/data"), 1);
    // By its spelling this path lies inside the root, and only resolving the link shows that it
    // leads out. Comparing path prefixes alone would let it through.
    const QString linkOut = tree.symlink(QStringLiteral("Library/Caches/LinkOut"), canary);
    // Each row carries its own roots, so a path can be refused because of the roots as well as
    // because of itself. The relative row names the App folder that was just created, since the
    // working folder is the home, so being relative is the one thing that rules it out. The last
    // row is the reverse: a good path with no root to hold it.
    const struct {
        QString path;
        QStringList roots;
    } cases[] = {
        {canary, roots},                                            // outside every root
        {roots.first(), roots},                                     // the root itself
        {roots.first() + QStringLiteral("/"), roots},               // the root, spelled longer
        {roots.first() + QStringLiteral("/../Preferences"), roots}, // an escape
        {linkOut, roots},                                           // a link leading outside
        {home / QStringLiteral("Library"), {home.path()}},          // protected
        {QStringLiteral("Library/Caches/App"), roots},              // not absolute
        {inside, {}},                                               // no allowed roots
    };
    // Eight paths, two actions and two runs of each make 32 expected lines, in the order of the
    // loops.
    QStringList expectedLog;
    for (const auto &c : cases) {
        for (const CleanupAction &action :
             {CleanupAction(Trash{}), CleanupAction(AdminPermanentDelete{})}) {
            SCOPED_TRACE(c.path.toStdString());
            const CleanupItem refused = item(QStringLiteral("x"), c.path, action);
            expectResult(Cleaner::perform(refused, QStringLiteral("Category"), c.roots), refused,
                         false, blocked);
            // The same item a second time: a refusal is not remembered, so it is judged, reported
            // and logged again in the same way.
            expectResult(Cleaner::perform(refused, QStringLiteral("Category"), c.roots), refused,
                         false, blocked);
            expectedLog << QStringLiteral("BLOCKED (failed safety check): ") + c.path
                        << QStringLiteral("BLOCKED (failed safety check): ") + c.path;
        }
    }
    // The log names the path as the item gave it, with its trailing "/" or "..", not a resolved
    // form.
    EXPECT_EQ(logMessages(), expectedLog);
    EXPECT_TRUE(trash.trashed().isEmpty());
    EXPECT_TRUE(pkexec.calls().isEmpty());
    // The link has to remain as well as its target, because removing the link would already be a
    // change to a refused item.
    EXPECT_TRUE(isLink(linkOut));
    EXPECT_TRUE(QFileInfo::exists(inside));
    EXPECT_TRUE(QFileInfo::exists(home / QStringLiteral("Library/Preferences/prefs")));
}

TEST_F(CleanerTest, TrashMovesTheItemAsGiven) {
    // The real freedesktop Trash of the temporary home.
    const QString folder = tree.file(QStringLiteral("Library/Caches/App Cache/data"), 10);
    const QString target = tree.file(QStringLiteral("Library/Caches/Target/data"), 10);
    // The target lies inside the root too, so the link passes the safety check, unlike a link that
    // leads outside.
    const QString link = tree.symlink(QStringLiteral("Library/Caches/Link"),
                                      roots.first() + QStringLiteral("/Target"));
    const QString appCache = roots.first() + QStringLiteral("/App Cache");

    for (const QString &path : {appCache, link}) {
        const CleanupItem moved = item(QStringLiteral("t"), path, Trash{});
        expectResult(perform(moved), moved, true, std::nullopt);
        // Both questions are needed: exists() follows links, so it would miss a link left behind
        // with nothing at its end.
        EXPECT_FALSE(QFileInfo::exists(path) || isLink(path)) << path.toStdString();
    }
    EXPECT_EQ(logMessages(), (QStringList{QStringLiteral("Moved to Trash: ") + appCache,
                                          QStringLiteral("Moved to Trash: ") + link}));
    const QString files = Platform::current().homeTrashDirectory() + QStringLiteral("/files");
    EXPECT_TRUE(QFileInfo::exists(files + QStringLiteral("/App Cache/data")));
    EXPECT_TRUE(isLink(files + QStringLiteral("/Link"))) << "a link is moved as a link";
    EXPECT_TRUE(QFileInfo::exists(target)) << "the link's target stays where it was";
    // The freedesktop record stores the original path percent-encoded, so finding "App Cache" with
    // its space in another client's output shows that the record was written in a form that client
    // can decode.
    const TrashList listed = trashList();
    EXPECT_TRUE(listed.output.contains(appCache));
    EXPECT_TRUE(listed.output.contains(link));
}

TEST_F(CleanerTest, ATrashThatFailsLeavesTheItemAndReportsItsDescription) {
    const QString path = tree.file(QStringLiteral("Library/Caches/App/data"), 10);
    auto platform = std::make_unique<FailingTrashPlatform>(QStringLiteral("The Trash is full."));
    // Kept so that the test can ask the platform, after install() has taken it, which paths it was
    // asked to move.
    const FailingTrashPlatform &trash = *platform;
    install(std::move(platform));
    // Given with a trailing separator: the Trash gets the item's link-free
    // path, the one the safety check judged, and the log names it.
    const QString given = roots.first() + QStringLiteral("/App/");
    const QString judged = roots.first() + QStringLiteral("/App");
    const CleanupItem failing = item(QStringLiteral("t"), given, Trash{});

    expectResult(perform(failing), failing, false, QStringLiteral("The Trash is full."));
    EXPECT_EQ(trash.trashed(), QStringList{judged});
    EXPECT_EQ(logMessages(), QStringList{QStringLiteral("FAILED to trash ") + judged +
                                         QStringLiteral(": The Trash is full.")});
    // The failed move must not be followed by a plain delete: the file is still there although the
    // clean reported a failure.
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(CleanerTest, ARealTrashFailureIsReportedAndNothingIsDeleted) {
    // Something that names nothing inside the root passes the check but
    // cannot be moved.
    const QString gone = roots.first() + QStringLiteral("/Gone");
    const CleanupItem missing = item(QStringLiteral("t"), gone, Trash{});
    const CleanupResult result = perform(missing);
    EXPECT_FALSE(result.success);
    // ASSERT rather than EXPECT, because the next lines dereference the optional.
    ASSERT_TRUE(result.errorMessage.has_value());
    EXPECT_FALSE(result.errorMessage->isEmpty());
    // The wording comes from the system's Trash, so the log is compared with the message in the
    // result instead of a fixed text.
    EXPECT_EQ(logMessages(), QStringList{QStringLiteral("FAILED to trash ") + gone +
                                         QStringLiteral(": ") + *result.errorMessage});

    // A process that may override permissions would move the item in spite of the mode set below.
    // The first half of the test has already run by this point.
    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "running with the capability to override permissions";
    // An item in a folder that may not be changed stays where it is.
    const QString locked = tree.file(QStringLiteral("Library/Caches/Locked/item/data"), 10);
    // Mode 0555 takes away write access to the parent folder. Moving an entry out changes its
    // parent, so the move fails although the item itself is untouched.
    ASSERT_EQ(
        ::chmod(QFile::encodeName(roots.first() + QStringLiteral("/Locked")).constData(), 0555), 0);
    const QString itemPath = roots.first() + QStringLiteral("/Locked/item");
    const CleanupItem stuck = item(QStringLiteral("t"), itemPath, Trash{});
    const CleanupResult stuckResult = perform(stuck);
    // Access comes back before the checks, so the temporary home can be removed whatever they
    // find.
    tree.restoreAccess(QStringLiteral("Library/Caches/Locked"));
    EXPECT_FALSE(stuckResult.success);
    EXPECT_EQ(contents(locked), QByteArray(10, 'x'));
    // Only the last line, because the log already holds the failure of the first half.
    EXPECT_EQ(logMessages().last(), QStringLiteral("FAILED to trash ") + itemPath +
                                        QStringLiteral(": ") +
                                        stuckResult.errorMessage.value_or(QString()));
}

TEST_F(CleanerTest, AdminDeleteRunsRmThroughTheRunner) {
    // Cutting off the last part leaves the folder. Its name has quotes, a dollar sign and a space,
    // so a command line put together as shell text would change or split it.
    const QString path = tree.file(QStringLiteral("Library/Caches/com.example.\"odd\" $name/x"), 1)
                             .section(QLatin1Char('/'), 0, -2);
    const CleanupItem deleted = item(QStringLiteral("a"), path, AdminPermanentDelete{});

    // Linux: pkexec with the command's words, "--" and the path.
    const RecordingTool pkexec(fakes, QStringLiteral("pkexec"));
    setTool(&SystemTools::pkexec, pkexec.path());
    expectResult(perform(deleted), deleted, true, std::nullopt);
    // Four separate words, with the path as one of them. The "--" ends rm's options, so whatever
    // follows is read as a path.
    EXPECT_EQ(pkexec.calls(),
              (QList<QList<QByteArray>>{utf8(
                  {QStringLiteral("rm"), QStringLiteral("-rf"), QStringLiteral("--"), path})}));
    const QString line = QStringLiteral("Permanently deleted (admin): ") + path;
    EXPECT_EQ(logMessages(), QStringList{line});

    // macOS: osascript with the constant script and the path as its argument.
    install(std::make_unique<MacPlatform>());
    const RecordingTool osascript(fakes, QStringLiteral("osascript"));
    setTool(&SystemTools::osascript, osascript.path());
    expectResult(perform(deleted), deleted, true, std::nullopt);
    // The size is asserted first because first() on an empty list is not allowed.
    ASSERT_EQ(osascript.calls().size(), 1);
    // Only the last argument is compared: the path must arrive byte for byte, without quoting
    // added for the script.
    EXPECT_EQ(osascript.calls().first().last(), path.toUtf8());

    // The fakes removed nothing; the log says what the runner reported.
    EXPECT_TRUE(QFileInfo::exists(path));
    // One line and not two, although two deletions have run: the flavours log to separate files,
    // and this one holds only the macOS run.
    EXPECT_EQ(logMessages(), QStringList{line});
}

TEST_F(CleanerTest, AdminDeleteFailureCarriesTheRunnersMessage) {
    const QString path = tree.dir(QStringLiteral("Library/Caches/Owned by root"));
    const CleanupItem refused = item(QStringLiteral("a"), path, AdminPermanentDelete{});
    // The first row shows that the tool's error text is trimmed: "\nRequest dismissed\n" is
    // reported as "Request dismissed". The second prints nothing, so the message is made from the
    // exit status, here 127.
    const struct {
        QString err;
        int status;
        QString message;
    } cases[] = {
        {QStringLiteral("\nRequest dismissed\n"), 126, QStringLiteral("Request dismissed")},
        {QString(), 127, QStringLiteral("command exited with status 127")},
    };
    QStringList expectedLog;
    for (const auto &c : cases) {
        // The tool is replaced on every pass, as each row needs its own exit status and error
        // text.
        setTool(&SystemTools::pkexec,
                fakes.addPrinting(QStringLiteral("pkexec"), QString(), c.status, c.err));
        expectResult(perform(refused), refused, false, c.message);
        expectedLog.append(QStringLiteral("FAILED admin delete of ") + path + QStringLiteral(": ") +
                           c.message);
    }
    EXPECT_EQ(logMessages(), expectedLog);
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(CleanerTest, SnapshotsFallBackToTheRunnerOnce) {
    const QString date = QStringLiteral("2025-03-01-120000");
    const CleanupItem snapshot = item(QStringLiteral("s"), std::nullopt, TmutilSnapshot{date});
    const struct {
        const char *row;
        int tmutilStatus;
        // In the first row this is 1 although the administrator tool must not run there. A
        // needless retry would then turn the expected success into a failure.
        int adminStatus;
        QString adminErr;
        bool success;
        std::optional<QString> message;
        QString log;
        // 0 when the plain tool succeeded and 1 otherwise: any non-zero status, such as 75 or 1,
        // leads to a single retry.
        int adminCalls;
    } cases[] = {
        {"plain tool succeeded", 0, 1, QString(), true, std::nullopt,
         QStringLiteral("Deleted Time Machine local snapshot: ") + date, 0},
        {"administrator retry succeeded", 75, 0, QString(), true, std::nullopt,
         QStringLiteral("Deleted Time Machine local snapshot (admin): ") + date, 1},
        {"administrator retry failed", 1, 126, QStringLiteral("Request dismissed\n"), false,
         QStringLiteral("Request dismissed"),
         QStringLiteral("FAILED to delete snapshot ") + date +
             QStringLiteral(": Request dismissed"),
         1},
        {"cancelled with nothing said", 1, 1, QString(), false,
         QStringLiteral("command exited with status 1"),
         QStringLiteral("FAILED to delete snapshot ") + date +
             QStringLiteral(": command exited with status 1"),
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        // Fresh fakes per case, so each case's calls are its own.
        FakeTools local;
        // The plain tool writes to its error stream even when it exits with 0, so the exit status
        // alone decides success. When both tools fail, the expected message is the administrator
        // tool's and never this "some output".
        const RecordingTool tmutil(
            local, QStringLiteral("tmutil"),
            QStringLiteral("echo 'some output' >&2; exit %1").arg(c.tmutilStatus));
        // QString::arg replaces only numbered markers, so the '%s' meant for printf survives. The
        // first call fills %1 with the error text and the second fills %2 with the status.
        const RecordingTool pkexec(
            local, QStringLiteral("pkexec"),
            QStringLiteral("printf '%s' '%1' >&2; exit %2").arg(c.adminErr).arg(c.adminStatus));
        setTool(&SystemTools::tmutil, tmutil.path());
        setTool(&SystemTools::pkexec, pkexec.path());
        expectResult(perform(snapshot), snapshot, c.success, c.message);
        EXPECT_EQ(tmutil.calls(),
                  (QList<QList<QByteArray>>{utf8({QStringLiteral("deletelocalsnapshots"), date})}));
        // Asserted before first() is used, and it also shows that the retry is not repeated after
        // a second failure.
        ASSERT_EQ(pkexec.calls().size(), c.adminCalls);
        if (c.adminCalls == 1) {
            // The retry runs the same command, with the tool's name as its first word and "--"
            // before the date, which the plain call above does not have.
            EXPECT_EQ(pkexec.calls().first(),
                      utf8({QStringLiteral("tmutil"), QStringLiteral("deletelocalsnapshots"),
                            QStringLiteral("--"), date}));
        }
        EXPECT_EQ(logMessages().last(), c.log);
    }
    // Four cases give four lines, so a failed first try is not logged separately when the
    // administrator retry follows.
    EXPECT_EQ(logMessages().size(), 4) << "one line per outcome";
}

TEST_F(CleanerTest, RuntimesAreDeletedThroughTheResolvedSimctl) {
    const QString id = QStringLiteral("com.apple.CoreSimulator.SimRuntime.iOS-17-0");
    const CleanupItem runtime = item(QStringLiteral("r"), std::nullopt, SimctlDeleteRuntime{id});

    // No tool: nothing is run or logged.
    Cleaner::setSimctlResolver([] { return std::nullopt; });
    expectResult(perform(runtime), runtime, false,
                 QStringLiteral("no working simctl found (is Xcode still installed?)"));
    EXPECT_FALSE(QFileInfo::exists(Logger::logPath()));

    const struct {
        const char *row;
        int status;
        // Ignored when the status is 0. Otherwise it is trimmed for the message, and if nothing is
        // left, as with " \n", a fixed sentence takes its place.
        QString err;
        bool success;
        std::optional<QString> message;
        // The last row ends in ": " with nothing after it: the log keeps the trimmed tool output,
        // while only the result carries the fixed sentence.
        QString log;
    } cases[] = {
        {"deleted", 0, QStringLiteral("ignored"), true, std::nullopt,
         QStringLiteral("Deleted simulator runtime via simctl: ") + id},
        {"tool failed", 1, QStringLiteral("\n  An error was encountered: busy  \n\n"), false,
         QStringLiteral("An error was encountered: busy"),
         QStringLiteral("FAILED simctl runtime delete ") + id +
             QStringLiteral(": An error was encountered: busy")},
        {"tool failed silently", 2, QStringLiteral(" \n"), false,
         QStringLiteral("simctl could not remove this runtime"),
         QStringLiteral("FAILED simctl runtime delete ") + id + QStringLiteral(": ")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        const QString simctl =
            fakes.addPrinting(QStringLiteral("simctl"), QString(), c.status, c.err);
        // Captured by value, because the resolver is kept beyond this pass of the loop, in which
        // the local path ends.
        Cleaner::setSimctlResolver([simctl] { return std::optional<QString>(simctl); });
        expectResult(perform(runtime), runtime, c.success, c.message);
        // The fake keeps its name in all three passes, so last() picks out the call made by this
        // one.
        EXPECT_EQ(fakes.calls(QStringLiteral("simctl")).last(),
                  (QStringList{QStringLiteral("runtime"), QStringLiteral("delete"), id}));
        EXPECT_EQ(logMessages().last(), c.log);
    }
    // Three lines for three cases. The run without a simctl, before the loop, added none.
    EXPECT_EQ(logMessages().size(), 3);
}

TEST_F(CleanerTest, UnavailableDevicesAreDeletedThroughXcrun) {
    const CleanupItem devices = item(QStringLiteral("u"), std::nullopt, SimctlDeleteUnavailable{});
    setTool(&SystemTools::xcrun, fakes.addPrinting(QStringLiteral("xcrun"), QString(), 0));
    expectResult(perform(devices), devices, true, std::nullopt);
    EXPECT_EQ(fakes.calls(QStringLiteral("xcrun")),
              (QList<QStringList>{{QStringLiteral("simctl"), QStringLiteral("delete"),
                                   QStringLiteral("unavailable")}}));
    EXPECT_EQ(logMessages(), QStringList{QStringLiteral("Ran: xcrun simctl delete unavailable")});

    setTool(&SystemTools::xcrun,
            fakes.addPrinting(QStringLiteral("xcrun"), QString(), 1, QStringLiteral("error")));
    // The tool's own "error" text is dropped here, in contrast to runtime deletion, where it
    // becomes the message.
    expectResult(perform(devices), devices, false,
                 QStringLiteral("simctl could not remove unavailable devices"));
    EXPECT_EQ(logMessages().size(), 1) << "a failure is not logged";

    // A tool that cannot be started gives the same result as one that fails, and it is not logged
    // either.
    setTool(&SystemTools::xcrun, fakes.missing(QStringLiteral("xcrun")));
    expectResult(perform(devices), devices, false,
                 QStringLiteral("simctl could not remove unavailable devices"));
    EXPECT_EQ(logMessages().size(), 1);
}

TEST_F(CleanerTest, OnlyARecognisedTrashFolderIsEmptied) {
    const QString cachesFile = tree.file(QStringLiteral("Library/Caches/App/data"), 3);
    const QString trash = Platform::current().homeTrashDirectory();
    // Cuts the home and its separator off the Trash path, since the builder takes relative paths:
    // with a home of "/tmp/h", "/tmp/h/.local/share/Trash" loses 7 characters and becomes
    // ".local/share/Trash".
    const QString inTrash =
        tree.file(trash.mid(home.path().size() + 1) + QStringLiteral("/files/folder/data"), 3);
    const QStringList refusedPaths{
        roots.first(),                                  // a folder, but no Trash
        trash + QStringLiteral("/files"),               // inside the Trash
        home / QStringLiteral(".Trash"),                // the other system's Trash
        QStringLiteral("/Volumes/Backup/.Trashes/501"), // a user folder in a volume's Trash
    };
    QStringList expectedLog{QStringLiteral("BLOCKED (not a recognized Trash folder): nil")};
    // For the other actions a missing path is reported as such and not logged. Here it counts as
    // an unrecognised Trash folder: the result says blocked, and the log writes "nil" in place of
    // the path.
    const CleanupItem noPath = item(QStringLiteral("e"), std::nullopt, EmptyTrashDirect{});
    expectResult(perform(noPath), noPath, false, blocked);
    for (const QString &path : refusedPaths) {
        const CleanupItem refused = item(QStringLiteral("e"), path, EmptyTrashDirect{});
        // The allowed roots play no part, even one that holds the path.
        expectResult(Cleaner::perform(refused, QStringLiteral("Category"), {home.path()}), refused,
                     false, blocked);
        expectedLog.append(QStringLiteral("BLOCKED (not a recognized Trash folder): ") + path);
    }
    EXPECT_EQ(logMessages(), expectedLog);
    EXPECT_TRUE(QFileInfo::exists(cachesFile));
    EXPECT_TRUE(QFileInfo::exists(inTrash));
}

TEST_F(CleanerTest, EmptyingTheTrashRemovesChildrenNotWhatLinksLeadTo) {
    install(std::make_unique<MacPlatform>());
    TreeBuilder trash(home / QStringLiteral(".Trash"));
    trash.file(QStringLiteral("old report.pdf"), 100);
    trash.file(QStringLiteral("Old Folder/sub/deep/file"), 100);
    // This one is expected to stay and is not counted, while the .DS_Store inside "Old Folder"
    // goes with its folder.
    trash.file(QStringLiteral(".DS_Store"), 6);
    trash.file(QStringLiteral("Old Folder/.DS_Store"), 6);
    trash.symlink(QStringLiteral("link to canary"), canary);
    // A link one level down, to the folder that holds the canary. A recursive removal that
    // followed it would delete the canary, which the destructor would notice.
    trash.symlink(QStringLiteral("Old Folder/link to outside"), outsideTree.path(QString()));
    const QString given = home / QStringLiteral(".Trash/");
    CleanupItem emptied = scannedTrash(trash.path(QString()), TrashLayout::Flat);
    // The trailing separator tests two things: the folder is still recognised as the Trash, and
    // the log repeats the path as given, without normalising it.
    emptied.path = given;
    // Four things lie at the top level, but the scan records three: the report, the folder and the
    // link.
    ASSERT_EQ(std::get<EmptyTrashDirect>(emptied.action).entries.size(), 3);

    // The allowed roots play no part.
    const CleanupResult result = Cleaner::perform(emptied, QStringLiteral("Category"), {});
    expectResult(result, emptied, true, std::nullopt);
    EXPECT_EQ(result.freedBytes, emptied.sizeBytes);
    // Hidden is needed to see a name that starts with a dot, and System to see a link whose target
    // is missing, so no leftover escapes the listing.
    EXPECT_EQ(QDir(trash.path(QString()))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral(".DS_Store")});
    EXPECT_EQ(logMessages(), QStringList{QStringLiteral("Emptied Trash folder: ") + given});

    // Emptied once more (and with the folder gone): nothing to fail, and the
    // log says that nothing was left to remove.
    const QString nothingLeft = QStringLiteral("Emptied Trash folder: ") + given +
                                QStringLiteral(" (removed 0 of 3 items; 3 already gone)");
    // The item still carries the three entries of the scan, which is where "0 of 3" comes from.
    // Entries that have gone are counted but do not make the result a failure.
    const CleanupResult again = perform(emptied);
    expectResult(again, emptied, true, std::nullopt);
    EXPECT_EQ(again.freedBytes, 0);
    QDir(trash.path(QString())).removeRecursively();
    expectResult(perform(emptied), emptied, true, std::nullopt);
    // mid(1) skips the line of the first emptying. The two later runs read alike, so an empty
    // folder and a missing one are treated the same.
    EXPECT_EQ(logMessages().mid(1), (QStringList{nothingLeft, nothingLeft}));
}

TEST_F(CleanerTest, EmptyingRemovesOnlyWhatTheScanSaw) {
    // Between the scan and the clean one entry goes, one is replaced by a new
    // file of the same name and a new one arrives; only the unchanged entry
    // the scan saw is removed.
    struct Case {
        const char *flavour;
        TrashLayout layout;
    };
    for (const Case &c :
         {Case{"Mac", TrashLayout::Flat}, Case{"Linux", TrashLayout::Freedesktop}}) {
        SCOPED_TRACE(c.flavour);
        const bool mac = c.layout == TrashLayout::Flat;
        if (mac)
            install(std::make_unique<MacPlatform>());
        else
            install(std::make_unique<LinuxPlatform>());
        // Each flavour starts with no log, so the check of the whole log below sees only this
        // pass.
        QFile::remove(Logger::logPath());
        const QString trash = Platform::current().homeTrashDirectory();
        const QString items = mac ? trash : trash + QStringLiteral("/files");
        // The Mac flavour's Trash is the system's: its entries are made in
        // place. The Linux flavour's is the freedesktop Trash, filled by
        // moving to it.
        const auto trashed = [&](const QString &name) {
            // For the Mac layout the returned path lies inside the Trash. For Linux it is the path
            // from before the move, which is what trash-list shows.
            if (mac)
                return TreeBuilder(items).file(name, 5000);
            const QString path = tree.file(QStringLiteral("Library/Caches/") + name, 5000);
            EXPECT_TRUE(Platform::current().moveToTrash(path).ok()) << name.toStdString();
            return path;
        };
        trashed(QStringLiteral("seen"));
        trashed(QStringLiteral("goes"));
        trashed(QStringLiteral("replaced"));
        CleanupItem emptied = scannedTrash(trash, c.layout);
        // A reference into the item, not a copy: the inode and device written into it below are
        // what perform() will compare.
        auto &entries = std::get<EmptyTrashDirect>(emptied.action).entries;
        ASSERT_EQ(entries.size(), 3);

        // Only the file goes, and for Linux its record under info stays, as if another program had
        // deleted the file directly.
        ASSERT_TRUE(QFile::remove(items + QStringLiteral("/goes")));
        ASSERT_TRUE(QFile::remove(items + QStringLiteral("/replaced")));
        // Inode times come from a clock that ticks every few milliseconds;
        // whatever arrives after a scan is stamped on a later tick.
        qint64 scanned = 0;
        for (const TrashEntry &entry : entries)
            scanned = std::max(scanned, entry.changedNs);
        // Creates a file, reads its change time in nanoseconds and removes it again: 1 second and
        // 5 nanoseconds give 1000000005. This asks the file system's own clock, the one that will
        // stamp the replacement.
        const auto stamped = [&] {
            const QString probe = tree.file(QStringLiteral("clock-probe"), 1);
            struct stat status {};
            ::lstat(QFile::encodeName(probe).constData(), &status);
            QFile::remove(probe);
            return qint64(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
        };
        // Waits in steps of a millisecond, at most 1000 times, until a new file gets a later stamp
        // than the newest entry of the scan. An equal stamp would make the replacement look like
        // the file that was scanned.
        for (int wait = 0; wait < 1000 && stamped() <= scanned; ++wait)
            QThread::msleep(1);
        const QString replacement = TreeBuilder(items).file(QStringLiteral("replaced"), 100);
        // The system may give the new file the removed one's inode number,
        // and often does: the scan's record is made to hold exactly that, so
        // only the new file's later change time tells the two apart.
        struct stat now {};
        ASSERT_EQ(::lstat(QFile::encodeName(replacement).constData(), &now), 0);
        for (TrashEntry &entry : entries) {
            if (entry.name == "replaced") {
                entry.device = quint64(now.st_dev);
                entry.inode = quint64(now.st_ino);
                // With device and inode made equal, the change time is all that is left to tell
                // the files apart, so the scan must have recorded one.
                EXPECT_NE(entry.changedNs, 0);
            }
        }
        // It arrives after the scan, so no entry names it. It must survive, and it is missing from
        // the "of 3" in the log.
        const QString arrived = trashed(QStringLiteral("arrived"));

        const CleanupResult result = perform(emptied);
        expectResult(result, emptied, true, std::nullopt);
        qint64 seenSize = 0;
        // The expected amount is taken from the scan's record and not from the 5000 bytes written,
        // because the size on record need not equal the file's length.
        for (const TrashEntry &entry : entries)
            seenSize += entry.name == "seen" ? entry.sizeBytes : 0;
        EXPECT_GT(seenSize, 0);
        EXPECT_EQ(result.freedBytes, seenSize) << "only what was removed counts as freed";
        // The three entries end in three ways: "seen" is removed, "replaced" has changed and
        // "goes" is gone. Neither of the last two turns the result into a failure.
        EXPECT_EQ(logMessages(),
                  QStringList{QStringLiteral("Emptied Trash folder: ") + trash +
                              QStringLiteral(" (removed 1 of 3 items; 1 changed since the scan "
                                             "and left alone; 1 already gone)")});
        EXPECT_FALSE(QFileInfo::exists(items + QStringLiteral("/seen")));
        // The length tells the files apart: the scanned one had 5000 bytes, the replacement has
        // 100.
        EXPECT_EQ(contents(items + QStringLiteral("/replaced")), QByteArray(100, 'x'));
        EXPECT_TRUE(QFileInfo::exists(items + QStringLiteral("/arrived")));
        if (!mac) {
            // The removed item took its record; the one that arrived keeps
            // its own and is still listed.
            EXPECT_FALSE(QFileInfo::exists(trash + QStringLiteral("/info/seen.trashinfo")));
            EXPECT_TRUE(QFileInfo::exists(trash + QStringLiteral("/info/arrived.trashinfo")));
            EXPECT_TRUE(trashList().output.contains(arrived));
        }
        // Clears the Trash at the end of the pass, so the next flavour starts from an empty home.
        QDir(trash).removeRecursively();
    }
}

TEST_F(CleanerTest, ChildrenThatCannotBeRemovedMakeItAFailureButAllAreTried) {
    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "running with the capability to override permissions";
    install(std::make_unique<MacPlatform>());
    TreeBuilder trash(home / QStringLiteral(".Trash"));
    for (const char *name : {"one", "two", "three", "four", "five"})
        trash.file(QLatin1String(name) + QStringLiteral("/inside/file"), 1);
    const CleanupItem emptied = scannedTrash(trash.path(QString()), TrashLayout::Flat);
    // The order is taken from the scan and not from the list of names above, because a folder need
    // not list its entries in the order they were made.
    QStringList listed;
    for (const TrashEntry &entry : std::get<EmptyTrashDirect>(emptied.action).entries)
        listed.append(QString::fromUtf8(entry.name));
    ASSERT_EQ(listed.size(), 5);
    // The second and fourth in listing order hold a read-only folder of
    // another user (the user's own read-only folders are opened up).
    for (const int i : {1, 3}) {
        const QByteArray inside =
            QFile::encodeName(trash.path(listed.at(i) + QStringLiteral("/inside")));
        // Needs a process that may give files away but is still bound by permissions. Elsewhere
        // the call fails and the test is skipped.
        if (::chown(inside.constData(), ::getuid() + 4242, ::getgid()) != 0)
            GTEST_SKIP() << "cannot give a folder to another user here";
        // Without write access to "inside", the file in it cannot be unlinked, and because another
        // user owns the folder, the cleaner cannot open it up either.
        ASSERT_EQ(::chmod(inside.constData(), 0555), 0);
    }

    const CleanupResult result = perform(emptied);
    // Ownership comes back before the mode, as only the owner may change the mode of a folder. It
    // happens before the checks, so they can look inside and the temporary home can be removed.
    for (const int i : {1, 3}) {
        ::chown(QFile::encodeName(trash.path(listed.at(i) + QStringLiteral("/inside"))).constData(),
                ::getuid(), ::getgid());
        trash.restoreAccess(listed.at(i) + QStringLiteral("/inside"));
    }
    // Two entries fail but the message names one, the later in listing order (index 3), down to
    // the exact file that could not be removed.
    expectResult(result, emptied, false,
                 QStringLiteral("some items couldn't be removed: ") +
                     trash.path(listed.at(3) + QStringLiteral("/inside/file: Permission denied")));
    EXPECT_EQ(logMessages(),
              QStringList{QStringLiteral("Emptied Trash folder: ") + trash.path(QString()) +
                          QStringLiteral(" (removed 3 of 5 items; 2 could not "
                                         "be removed)")});
    // Indices 0, 2 and 4 must be gone: the failure at 1 did not keep the cleaner from going on to
    // 2, nor the one at 3 from going on to 4.
    for (qsizetype i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(QFileInfo::exists(trash.path(listed.at(i) + QStringLiteral("/inside/file"))),
                  i == 1 || i == 3)
            << listed.at(i).toStdString();
    }
}

TEST_F(CleanerTest, ATrashFolderThatCannotBeListedIsNotReportedEmptied) {
    // Nothing in it could be removed, so the result must not claim success.
    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "running with the capability to override permissions";
    install(std::make_unique<MacPlatform>());
    TreeBuilder trash(home / QStringLiteral(".Trash"));
    const QString inside = trash.file(QStringLiteral("old"), 1);
    const CleanupItem emptied = scannedTrash(trash.path(QString()), TrashLayout::Flat);
    // Done after the scan, so the item already lists one entry. That entry cannot be reached now,
    // and it must count as not removed, not as already gone.
    trash.makeUnreadable(QString());
    const CleanupResult result = perform(emptied);
    // Needed before the last check as well: while the folder is closed, exists() would report
    // false for a file that is still there.
    trash.restoreAccess(QString());
    // The message names the Trash folder itself, since the failure lies there and not with a
    // single entry.
    expectResult(result, emptied, false,
                 QStringLiteral("some items couldn't be removed: ") + trash.path(QString()) +
                     QStringLiteral(": Permission denied"));
    EXPECT_EQ(result.freedBytes, 0);
    EXPECT_EQ(logMessages(),
              QStringList{QStringLiteral("Emptied Trash folder: ") + trash.path(QString()) +
                          QStringLiteral(" (removed 0 of 1 items; 1 could not "
                                         "be removed)")});
    EXPECT_TRUE(QFileInfo::exists(inside));
}

TEST_F(CleanerTest, EmptyingTheFreedesktopTrashKeepsItWorking) {
    // Two items trashed the ordinary way, then the Trash emptied in place.
    const LinuxPlatform &linux = dynamic_cast<const LinuxPlatform &>(Platform::current());
    for (const char *name : {"first", "second"}) {
        const QString path = tree.file(QStringLiteral("Library/Caches/") + QLatin1String(name) +
                                           QStringLiteral("/data"),
                                       10)
                                 .section(QLatin1Char('/'), 0, -2);
        ASSERT_TRUE(linux.moveToTrash(path).ok());
        // The starting point is confirmed with the outside client, so its later silence about
        // these paths means something.
        ASSERT_TRUE(trashList().output.contains(path));
    }
    const QString trash = linux.homeTrashDirectory();
    ASSERT_TRUE(QFileInfo::exists(trash + QStringLiteral("/info/first.trashinfo")));
    const CleanupItem emptied = scannedTrash(trash, TrashLayout::Freedesktop);

    expectResult(perform(emptied), emptied, true, std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(trash + QStringLiteral("/files/first")));
    EXPECT_FALSE(QFileInfo::exists(trash + QStringLiteral("/info/first.trashinfo")));
    EXPECT_FALSE(QFileInfo::exists(trash + QStringLiteral("/info/second.trashinfo")));
    const TrashList afterEmptying = trashList();
    EXPECT_EQ(afterEmptying.status, 0) << "trash-list reads the emptied Trash";
    // The records hold paths under the temporary home, so if the home's path appears nowhere, no
    // entry is left.
    EXPECT_FALSE(afterEmptying.output.contains(home.path()));
    EXPECT_FALSE(ScanHelpers::trashFolderItem(trash, TrashLayout::Freedesktop))
        << "the emptied Trash is offered no more";

    // The next move to the Trash works and is listed.
    const QString next = tree.file(QStringLiteral("Library/Caches/next"), 10);
    // Emptying must leave the Trash in a state where a new file and its record can be stored,
    // which only another move can show.
    const CleanupItem moved = item(QStringLiteral("t"), next, Trash{});
    expectResult(perform(moved), moved, true, std::nullopt);
    const TrashList afterMove = trashList();
    EXPECT_EQ(afterMove.status, 0);
    EXPECT_TRUE(afterMove.output.contains(next));
}

// --- The clean as a whole --------------------------------------------------

namespace {

// Waits for the clean while keeping this thread's event loop running, so that progress sent to the
// interface thread can arrive.
QList<CleanupResult> waitFor(const QFuture<QList<CleanupResult>> &future) {
    QFutureWatcher<QList<CleanupResult>> watcher;
    // The spy is connected before the future is set, so the finished signal cannot slip by in
    // between.
    QSignalSpy finished(&watcher, &QFutureWatcher<QList<CleanupResult>>::finished);
    watcher.setFuture(future);
    // A future that is already done needs no wait. Otherwise the wait ends after 60 seconds at the
    // latest and a missing signal fails the test.
    if (!future.isFinished()) {
        EXPECT_TRUE(finished.wait(60000));
    }
    return future.result();
}

} // namespace

TEST_F(CleanerTest, NothingSelectedMeansNoProgressNoResultsNoLog) {
    // The last argument is the set of selected ids. It is empty here, so the category has an item
    // but nothing to clean.
    const auto unselected = foundCategory(
        QStringLiteral("Caches"), roots,
        {item(QStringLiteral("a"), roots.first() + QStringLiteral("/a"), Trash{})}, {});
    int progress = 0;
    // Cleaner gets plain pointers and a callback that refers to locals. Both stay valid because
    // the call waits for the end before this scope closes.
    const QList<CleanupResult> results =
        waitFor(Cleaner::clean({unselected.get()}, [&](const QString &) { ++progress; }));
    EXPECT_TRUE(results.isEmpty());
    EXPECT_EQ(progress, 0);
    EXPECT_FALSE(QFileInfo::exists(Logger::logPath()));
}

TEST_F(CleanerTest, CleansItemByItemWithProgressBeforeEach) {
    // Each removal runs xcrun once; the progress callback, on the interface
    // thread, sees how many removals have finished before it.
    setTool(&SystemTools::xcrun, fakes.addPrinting(QStringLiteral("xcrun"), QString(), 0));
    const QString kept = tree.file(QStringLiteral("Library/Caches/kept"), 1);
    // All three items carry the same action, so the number of xcrun calls shows whether "skipped"
    // was left out.
    const auto devices =
        foundCategory(QStringLiteral("Simulators"), {},
                      {item(QStringLiteral("d1"), std::nullopt, SimctlDeleteUnavailable{}),
                       item(QStringLiteral("skipped"), std::nullopt, SimctlDeleteUnavailable{}),
                       item(QStringLiteral("d2"), std::nullopt, SimctlDeleteUnavailable{})},
                      {QStringLiteral("d1"), QStringLiteral("d2")});
    // A category without items between two others must add no progress and no result, and must not
    // stop the one after it.
    const auto none = foundCategory(QStringLiteral("Empty"), roots, {}, {});
    const auto caches =
        foundCategory(QStringLiteral("Caches"), roots,
                      {item(QStringLiteral("blocked"), canary, Trash{}),
                       item(QStringLiteral("kept"), kept, Trash{}),
                       item(QStringLiteral("d3"), std::nullopt, SimctlDeleteUnavailable{})},
                      {QStringLiteral("blocked"), QStringLiteral("d3")});

    QStringList progress;
    QList<qsizetype> finishedBefore;
    QThread *interfaceThread = QThread::currentThread();
    bool offThread = false;
    const QList<CleanupResult> results =
        waitFor(Cleaner::clean({devices.get(), none.get(), caches.get()}, [&](const QString &text) {
            // Once set, the flag stays set, so a single callback on the wrong thread is enough to
            // fail the check.
            offThread = offThread || QThread::currentThread() != interfaceThread;
            progress.append(text);
            finishedBefore.append(fakes.calls(QStringLiteral("xcrun")).size());
        }));

    EXPECT_FALSE(offThread) << "progress is shown on the interface thread";
    EXPECT_EQ(
        progress,
        (QStringList{QStringLiteral("Simulators: Item d1"), QStringLiteral("Simulators: Item d2"),
                     QStringLiteral("Caches: Item blocked"), QStringLiteral("Caches: Item d3")}));
    // Nothing has run before "d1", one call before "d2" and two before "blocked". Before "d3" it
    // is still two, because the blocked item never reached a tool. Progress sent after each
    // removal would have started at 1.
    EXPECT_EQ(finishedBefore, (QList<qsizetype>{0, 1, 2, 2}));
    ASSERT_EQ(results.size(), 4);
    const QStringList ids{QStringLiteral("d1"), QStringLiteral("d2"), QStringLiteral("blocked"),
                          QStringLiteral("d3")};
    for (qsizetype i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results.at(i).item.id, ids.at(i));
        EXPECT_EQ(results.at(i).categoryName,
                  i < 2 ? QStringLiteral("Simulators") : QStringLiteral("Caches"));
        // Index 2 is the item with the canary's path, which the safety check refuses. "d3" after
        // it still succeeds.
        EXPECT_EQ(results.at(i).success, i != 2) << "a failure does not stop the clean";
    }
    EXPECT_EQ(logMessages(),
              (QStringList{QStringLiteral("Ran: xcrun simctl delete unavailable"),
                           QStringLiteral("Ran: xcrun simctl delete unavailable"),
                           QStringLiteral("BLOCKED (failed safety check): ") + canary,
                           QStringLiteral("Ran: xcrun simctl delete unavailable")}));
    EXPECT_TRUE(QFileInfo::exists(kept)) << "an unselected item is not touched";
    EXPECT_EQ(caches->selectedIDs().size(), 2) << "the cleaner changes no selection";
}

TEST_F(CleanerTest, TrashFoldersAreEmptiedBeforeAnythingIsMovedToTheTrash) {
    // The Trash entry comes after the caches in the list, yet its emptying
    // runs first; what the clean moves to the Trash is there afterwards.
    const QString old = tree.file(QStringLiteral("Library/Caches/old"), 10);
    // Puts something into the Trash before the scan, so there is an entry to empty.
    ASSERT_TRUE(Platform::current().moveToTrash(old).ok());
    const QString trash = Platform::current().homeTrashDirectory();
    const QString first = tree.file(QStringLiteral("Library/Caches/first"), 10);
    const QString second = tree.file(QStringLiteral("Library/Caches/second"), 10);
    // Scanned before the clean, so the entries name only "old". What the clean moves in later is
    // not in the list.
    const CleanupItem emptied = scannedTrash(trash, TrashLayout::Freedesktop);
    const auto caches = foundCategory(QStringLiteral("Caches"), roots,
                                      {item(QStringLiteral("first"), first, Trash{}),
                                       item(QStringLiteral("second"), second, Trash{})},
                                      {QStringLiteral("first"), QStringLiteral("second")});
    const auto trashFolders =
        foundCategory(QStringLiteral("Trash"), {trash}, {emptied}, {emptied.id});

    QStringList progress;
    const QList<CleanupResult> results = waitFor(Cleaner::clean(
        {caches.get(), trashFolders.get()}, [&](const QString &text) { progress.append(text); }));
    ASSERT_EQ(results.size(), 3);
    // Results follow the order in which the items were carried out, not the order of the
    // categories passed in.
    EXPECT_EQ(results.at(0).item.id, emptied.id);
    EXPECT_EQ(results.at(1).item.id, QStringLiteral("first"));
    EXPECT_EQ(results.at(2).item.id, QStringLiteral("second"));
    EXPECT_EQ(progress.first(), QStringLiteral("Trash: ") + emptied.displayName);
    for (const CleanupResult &result : results)
        EXPECT_TRUE(result.success) << result.item.id.toStdString();
    const QString listed = trashList().output;
    EXPECT_FALSE(listed.contains(old));
    EXPECT_TRUE(listed.contains(first));
    EXPECT_TRUE(listed.contains(second));
    // The first line carries no counts: each scanned entry was removed, and the counts appear only
    // when some were not.
    EXPECT_EQ(logMessages(), (QStringList{QStringLiteral("Emptied Trash folder: ") + trash,
                                          QStringLiteral("Moved to Trash: ") + first,
                                          QStringLiteral("Moved to Trash: ") + second}));
}

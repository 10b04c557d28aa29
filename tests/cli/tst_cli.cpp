// The command line as a user or a script meets it: the real `sweepwell`
// executable, run as a child process against a temporary home with no
// display, its output read as text and as JSON (checked against the
// documented schema), its exit statuses, and what it leaves on disk
// compared with what the window's flow leaves.
#include "CliRun.h"
#include "FixtureSystem.h"
#include "TreeSnapshot.h"

#include "core/clean/Logger.h"
#include "core/model/CleanupCategory.h"
#include "core/scan/CategoryDefinitions.h"
#include "core/state/AppState.h"
#include "core/state/Legal.h"
#include "platform/Formatting.h"
#include "platform/Platform.h"

#include "support/TempHome.h"
#include "support/ToolScope.h"
#include "support/TrashCli.h"
#include "support/TreeBuilder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

namespace {

// Names a scan must show exactly, whatever they hold.
const QStringList oddCacheNames{
    QStringLiteral("name with spaces"),
    QStringLiteral("quote\"and'apostrophe"),
    QStringLiteral("line\nbreak"),
    QStringLiteral("tab\tand\\backslash"),
    QStringLiteral("caf\u00e9 \u2014 \U0001F600"),
};
// A cache folder whose name is not valid UTF-8: never listed (an item
// carries its path as text), so it stays untouched.
const QByteArray nonUtf8Cache(".cache/latin1-caf\xe9");

// The part after the "@" marks a journal file as archived. The fixture puts it beside an active
// system.journal, and the scan is expected to offer the archived part as the item
// "journal-archived".
const QString archivedJournal = QStringLiteral(
    "system@0123456789abcdef0123456789abcdef-0000000000000001-0005f1e2d3c4b5a6.journal");

// Writes an executable script at `path` that logs its arguments (one a line,
// calls separated by "--") to `path`.args, then runs `body` (sh).
void writeTool(const QString &path, const QString &body) {
    QDir().mkpath(QFileInfo(path).path());
    QFile script(path);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // "$0" is the path the script was started by, so each tool keeps its own record beside itself.
    // A call of "docker system df" appends the lines "system", "df" and "--", which
    // Fixture::calls() later joins back into "system df". Appending keeps the calls of several
    // runs in order.
    script.write(QStringLiteral("#!/bin/sh\n"
                                "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >>\"$0.args\"\n"
                                "echo -- >>\"$0.args\"\n")
                     .toUtf8() +
                 body.toUtf8() + '\n');
    // Closing flushes the buffered text, so the script is complete on disk before a child process
    // can start it.
    script.close();
    ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// A Linux home with something in several categories of every tier, odd
// names and a name that is not valid UTF-8 inside a listed folder, beside a
// fixture system (FixtureSystem.h): a rotated system log, an archived
// journal, and stand-ins for pkexec (runs its command), journalctl and
// docker (which reports reclaimable images only).
struct Fixture {
    // The order of these two members matters: the tree is initialised from the home's path, so the
    // home must be constructed first. It is also destroyed last, after the destructor body below
    // has emptied the folder.
    TempHome home;
    TreeBuilder tree{home.path()};
    // The fixture system's root, which lies beside the home and not in it. Snapshots of the home
    // therefore do not include it, and tests compare the two separately.
    QString system;
    QString bigCache;
    QString logFile;
    QString systemLog;
    QString trash;

    Fixture() {
        bigCache = tree.dir(QStringLiteral(".cache/com.example.big"));
        tree.file(QStringLiteral(".cache/com.example.big/blob"), 300000);
        // Each odd name gets a size of its own: 24096, 28192, 32288, 36384 and 40480 bytes. A scan
        // that attached a size to the wrong name would then show up in the comparison.
        int size = 20000;
        for (const QString &name : oddCacheNames)
            tree.file(QStringLiteral(".cache/") + name + QStringLiteral("/blob"), size += 4096);
        // Created through raw bytes, because the tree builder takes names as text and could not
        // express these two bytes. Being inside a listed folder, the file must still count in that
        // folder's size and survive a move to the Trash and back.
        writeRawFile(QFile::encodeName(bigCache) + "/inner-\xff\xfe", 9000);
        EXPECT_EQ(
            ::mkdir(QByteArray(QFile::encodeName(home.path()) + '/' + nonUtf8Cache).constData(),
                    0755),
            0);
        writeRawFile(QFile::encodeName(home.path()) + '/' + nonUtf8Cache + "/blob", 7000);
        logFile = tree.file(QStringLiteral(".local/share/xorg/Xorg.0.log.old"), 50000);
        trash = Platform::current().homeTrashDirectory();
        tree.file(QStringLiteral(".local/share/Trash/files/old.txt"), 8000);
        // The Trash pairs files/old.txt with info/old.txt.trashinfo, and trash-list reads the
        // original path and the date from the latter. The round-trip test expects this very entry
        // as "2026-01-01 10:00:00 /somewhere/old.txt".
        QFile info(trash + QStringLiteral("/info/old.txt.trashinfo"));
        QDir().mkpath(trash + QStringLiteral("/info"));
        EXPECT_TRUE(info.open(QIODevice::WriteOnly));
        info.write("[Trash Info]\nPath=/somewhere/old.txt\nDeletionDate=2026-01-01T10:00:00\n");

        // For a home at /a/home this gives /a/system. Cleaning the path removes the "..", so the
        // text compares equal to the paths a scan reports and can be replaced as a prefix in
        // outcomeOf().
        system = QDir::cleanPath(home.path() + QStringLiteral("/../system"));
        TreeBuilder s(system);
        systemLog = s.file(QStringLiteral("var/log/syslog.1"), 30000);
        s.file(QStringLiteral("var/log/journal/0123abcd/") + archivedJournal, 40000);
        s.file(QStringLiteral("var/log/journal/0123abcd/system.journal"), 9000);
        const SystemTools tools = fixtureSystemTools(system);
        // Running the command it was given makes the call visible twice: in pkexec's record with
        // the tool's full path, and in the record of the tool that it starts.
        writeTool(tools.pkexec, QStringLiteral("exec \"$@\""));
        writeTool(tools.journalctl, QString());
        // Any call other than "system df" ends at once with success and no output. A prune is
        // therefore recorded and reported as having worked, while nothing has to be removed.
        writeTool(
            tools.docker,
            QStringLiteral("[ \"$1 $2\" = \"system df\" ] || exit 0\n"
                           "echo 'TYPE            TOTAL     ACTIVE    SIZE      RECLAIMABLE'\n"
                           "echo 'Images          5         2         16.43GB   11.63GB (70%)'"));
    }

    // QTemporaryDir cannot remove names that are not valid UTF-8.
    ~Fixture() {
        // The system folder lies outside the home, so it has to be named here as well. This body
        // runs before the members are destroyed, so the home is already gone when TempHome cleans
        // up after itself.
        QProcess::execute(QStringLiteral("/bin/rm"),
                          {QStringLiteral("-rf"), QStringLiteral("--"), home.path(), system});
    }
    // A copy would delete the same two folders when it is destroyed, while the other fixture still
    // uses them.
    Fixture(const Fixture &) = delete;
    Fixture &operator=(const Fixture &) = delete;

    QString path(const QString &relative) const { return home / relative; }

    // The command line over this fixture system.
    CliRun run(const QList<QByteArray> &arguments) const {
        return CliRun::run(arguments, {{QString::fromLatin1(fixtureSystemVariable), system}},
                           fixtureSystemExecutable());
    }
    CliRun run(const QStringList &arguments) const {
        return CliRun::run(arguments, {{QString::fromLatin1(fixtureSystemVariable), system}},
                           fixtureSystemExecutable());
    }
    // The calls of a stand-in tool, each its arguments joined by spaces.
    QStringList calls(const QString &tool) const {
        // The record that writeTool()'s script keeps beside the tool. It does not exist until the
        // first call, so a tool that was never started gives an empty list and not a failure.
        QFile record(system + QStringLiteral("/usr/bin/") + tool + QStringLiteral(".args"));
        if (!record.open(QIODevice::ReadOnly))
            return {};
        QStringList calls;
        QStringList words;
        for (const QString &line :
             QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            // The separator closes a call. The lines "image", "prune", "--all", "--force", "--"
            // become the single entry "image prune --all --force"; a call without arguments
            // becomes an empty entry.
            if (line == QLatin1String("--")) {
                calls.append(words.join(QLatin1Char(' ')));
                words.clear();
            } else {
                words.append(line);
            }
        }
        return calls;
    }
};

// Builds an argument list from plain literals. Tests append a name that is not valid UTF-8 with
// <<, for instance after a closing "--item", which a list of text arguments could not carry.
QList<QByteArray> bytes(std::initializer_list<const char *> arguments) {
    QList<QByteArray> list;
    for (const char *argument : arguments)
        list.append(QByteArray(argument));
    return list;
}

// The JSON items of one category of a scan document, by path.
std::map<QString, qint64> sizesByPath(const QJsonObject &document, const QString &category) {
    // A category missing from the document gives an empty map. Items sharing a path would collapse
    // into one entry, so the size of the map counts distinct paths; an item without a path is
    // stored under the empty string.
    std::map<QString, qint64> sizes;
    for (const QJsonValue &entry : document.value(QStringLiteral("categories")).toArray()) {
        if (entry[QStringLiteral("id")].toString() != category)
            continue;
        for (const QJsonValue &item : entry[QStringLiteral("items")].toArray())
            sizes[item[QStringLiteral("path")].toString()] =
                item[QStringLiteral("size_bytes")].toInteger();
    }
    return sizes;
}

// Takes one entry out of a freshly built catalogue and lets the rest go. An unknown id fails the
// test and returns null.
std::unique_ptr<CleanupCategory> catalogueEntry(const QString &id) {
    for (auto &category : CategoryDefinitions::all()) {
        if (category->id() == id)
            return std::move(category);
    }
    ADD_FAILURE() << "no category " << id.toStdString();
    return nullptr;
}

// Must run after the temporary home is set up, since the acceptance is written there, and before a
// snapshot that includes the preferences, or the new record would count as a change. The assertion
// leaves only this helper when it fails; the calling test goes on.
void acceptTerms() {
    const CliRun accepted =
        CliRun::run(QStringList{QStringLiteral("terms"), QStringLiteral("--accept")});
    ASSERT_EQ(accepted.status, 0) << accepted.err.toStdString();
}

// Every file a child process opened, from the dynamic loader's trace.
QByteArray loadedFiles(const QStringList &arguments, int expectedStatus) {
    // The loader writes its trace to files that start with the given name and end in a process id.
    // A folder of its own for each run lets all of them be gathered without knowing the ids, and
    // keeps the trace out of the program's own output streams.
    QTemporaryDir traces;
    const CliRun run = CliRun::run(
        arguments, {{QStringLiteral("LD_DEBUG"), QStringLiteral("files")},
                    {QStringLiteral("LD_DEBUG_OUTPUT"), traces.filePath(QStringLiteral("ld"))}});
    EXPECT_EQ(run.status, expectedStatus) << arguments.join(u' ').toStdString() << "\n"
                                          << run.err.toStdString();
    // The variables also reach the bash that CliRun starts, so the trace holds what bash loads as
    // well. That does no harm: the caller looks for named libraries, and those must be absent
    // throughout.
    QByteArray trace;
    for (const QFileInfo &file : QDir(traces.path()).entryInfoList(QDir::Files)) {
        QFile f(file.filePath());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        trace += f.readAll();
    }
    return trace;
}

} // namespace

// --------------------------------------------------------------- structure

TEST(CommandLine, NoSubcommandLoadsAGuiLibraryOrNeedsADisplay) {
    // Runs the subcommands through loadedFiles() and searches the loader's trace for graphical
    // libraries. CliRun has already removed the display variables, so a run that needed a display
    // would also end with the wrong status.
    Fixture f;
    acceptTerms();
    struct Case {
        QStringList arguments;
        int status;
    };
    // The order matters from the clean on. The first clean is only a plan, the one with --yes
    // moves the log to the Trash, and the put-back after it restores what that clean recorded. The
    // checks after the loop rely on this pair.
    const QList<Case> cases{
        {{QStringLiteral("scan"), QStringLiteral("--json")}, 0},
        {{QStringLiteral("scan")}, 0},
        {{QStringLiteral("categories")}, 0},
        {{QStringLiteral("terms")}, 0},
        {{QStringLiteral("log")}, 0},
        {{QStringLiteral("put-back"), QStringLiteral("--list")}, 0},
        {{QStringLiteral("clean"), QStringLiteral("--category"), QStringLiteral("logs"),
          QStringLiteral("--item"), f.logFile},
         0},
        {{QStringLiteral("clean"), QStringLiteral("--category"), QStringLiteral("logs"),
          QStringLiteral("--item"), f.logFile, QStringLiteral("--yes")},
         0},
        {{QStringLiteral("put-back"), QStringLiteral("--last"), QStringLiteral("--yes")}, 0},
        {{QStringLiteral("--version")}, 0},
        {{QStringLiteral("--help")}, 0},
        {{QStringLiteral("no-such-command")}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const QByteArray trace = loadedFiles(c.arguments, c.status);
        // The trace works: QtCore is in it.
        EXPECT_TRUE(trace.contains("libQt6Core.so")) << trace.left(400).toStdString();
        for (const char *gui : {"libQt6Gui", "libQt6Widgets", "libQt6Svg", "libGL", "libEGL",
                                "libxkbcommon", "libX11", "libwayland"})
            EXPECT_FALSE(trace.contains(gui)) << gui;
    }
    EXPECT_TRUE(QFileInfo::exists(f.logFile)) << "cleaned, then put back";
    // Zero entries shows that the put-back took the item out of the Trash and did not merely copy
    // it back.
    EXPECT_EQ(TrashCli::timesListed(QFile::encodeName(f.logFile)), 0);
}

// Starts the program without arguments and follows the process id to see which executable it ends
// up running. CliRun is of no use here, because it waits for the child to finish and the window
// program keeps running.
TEST(CommandLine, WithoutACommandTheWindowProgramTakesOver) {
    TempHome home;
    const QString window =
        QFileInfo(sweepwellExecutable()).absolutePath() + QStringLiteral("/sweepwell-window");
    ASSERT_TRUE(QFileInfo(window).isExecutable());
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets the window program start without a real display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(sweepwellExecutable(), {});
    ASSERT_TRUE(process.waitForStarted());
    // On Linux this link points to the executable a process is running. The process id stays the
    // same across an exec, so the path can be computed once and read again on each poll.
    const QString exe = QStringLiteral("/proc/%1/exe").arg(process.processId());
    // The same process becomes the window program (exec), which then runs
    // until it is closed.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QFileInfo(exe).symLinkTarget() == QFileInfo(window).canonicalFilePath(); },
        30000))
        << QFileInfo(exe).symLinkTarget().toStdString();
    EXPECT_EQ(process.state(), QProcess::Running);
    // The window would not close by itself. Waiting after the kill makes sure that the process has
    // ended before its QProcess object goes away.
    process.kill();
    process.waitForFinished();
}

// Pins down the exit statuses and the words a user sees: 0 for help and version, 2 for a command
// line that cannot be understood.
TEST(CommandLine, ExitStatusesAndUsageErrors) {
    TempHome home;
    struct Case {
        QStringList arguments;
        int status;
        QString inOut;
        QString inErr;
    };
    // An empty inOut or inErr is contained in any text, so leaving one empty means that stream is
    // not checked for words. "-3" after --tail must be taken as the option's value and then
    // refused as a number, not reported as an unknown option.
    const QList<Case> cases{
        {{QStringLiteral("--help")}, 0, QStringLiteral("Exit status:"), {}},
        {{QStringLiteral("scan"), QStringLiteral("--help")},
         0,
         QStringLiteral("--category <id>"),
         {}},
        {{QStringLiteral("clean"), QStringLiteral("--help")}, 0, QStringLiteral("--dry-run"), {}},
        {{QStringLiteral("--version")}, 0, QStringLiteral("sweepwell "), {}},
        {{QStringLiteral("bogus")}, 2, {}, QStringLiteral("unknown command")},
        {{QStringLiteral("--frobnicate")}, 2, {}, QStringLiteral("unknown command")},
        {{QStringLiteral("scan"), QStringLiteral("--frobnicate")},
         2,
         {},
         QStringLiteral("Unknown option")},
        {{QStringLiteral("scan"), QStringLiteral("extra")},
         2,
         {},
         QStringLiteral("unexpected argument")},
        {{QStringLiteral("scan"), QStringLiteral("--category"), QStringLiteral("nope")},
         2,
         {},
         QStringLiteral("unknown category")},
        {{QStringLiteral("scan"), QStringLiteral("--category")},
         2,
         {},
         QStringLiteral("Missing value")},
        {{QStringLiteral("clean")}, 2, {}, QStringLiteral("name at least one category")},
        {{QStringLiteral("clean"), QStringLiteral("--category"), QStringLiteral("app-caches"),
          QStringLiteral("--tier"), QStringLiteral("extreme")},
         2,
         {},
         QStringLiteral("--tier is safe, caution or advanced")},
        {{QStringLiteral("log"), QStringLiteral("--tail"), QStringLiteral("x")},
         2,
         {},
         QStringLiteral("--tail takes a whole number")},
        {{QStringLiteral("log"), QStringLiteral("--tail"), QStringLiteral("-3")},
         2,
         {},
         QStringLiteral("--tail takes a whole number")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliRun run = CliRun::run(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        EXPECT_TRUE(QString::fromUtf8(run.out).contains(c.inOut)) << run.out.toStdString();
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(c.inErr)) << run.err.toStdString();
        // A usage error must leave standard output empty, so a script reading it never takes an
        // error message for a result.
        if (c.status == 2) {
            EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        }
    }
    const CliRun version = CliRun::run(QStringList{QStringLiteral("--version")});
    // Accepts "sweepwell 1.2.3" as well as "sweepwell 1.2.3 (0a1b2c-dirty)", each followed by one
    // line break. The anchors rule out extra output before or after the line.
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("^sweepwell \\d+\\.\\d+\\.\\d+( \\([0-9a-f]+(-dirty)?\\))?\\n$"))
                    .match(QString::fromUtf8(version.out))
                    .hasMatch())
        << version.out.toStdString();
}

// -------------------------------------------------------------------- scan

TEST(Scan, JsonShowsEveryFindWithTheWindowsSizesAndNames) {
    // Runs the scan in a child process, then runs the catalogue's own scan routines in this
    // process over the same folders and compares the two item by item. The expected values are
    // thus computed and not written down, and the checks at the end make sure that the fixture's
    // contents were really found.
    Fixture f;
    const CliRun run = f.run(QStringList{QStringLiteral("scan"), QStringLiteral("--json")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Not a terminal: no progress.
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    const QJsonObject document = run.json();
    EXPECT_EQ(document[QStringLiteral("kind")].toString(), QStringLiteral("scan"));
    EXPECT_EQ(schemaErrors(run.out), QString());

    // Every category of the catalogue, in its order, with the items its own
    // scan routine finds in this process over the same system (the window's
    // scan), in order.
    const ToolScope scope(fixtureSystemTools(f.system));
    const auto catalogue = CategoryDefinitions::all();
    const QJsonArray categories = document[QStringLiteral("categories")].toArray();
    // Fatal, because the loop indexes the document's categories by the position in the catalogue.
    ASSERT_EQ(categories.size(), qsizetype(catalogue.size()));
    qint64 total = 0;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const CleanupCategory &expected = *catalogue[i];
        const QJsonObject shown = categories[qsizetype(i)].toObject();
        SCOPED_TRACE(expected.id().toStdString());
        EXPECT_EQ(shown[QStringLiteral("id")].toString(), expected.id());
        EXPECT_EQ(shown[QStringLiteral("name")].toString(), expected.name());
        // scan() returns the routine and the second pair of parentheses runs it. The tools must
        // still be the fixture's at this point.
        const QList<CleanupItem> items = expected.scan()();
        const QJsonArray shownItems = shown[QStringLiteral("items")].toArray();
        ASSERT_EQ(shownItems.size(), items.size());
        qint64 size = 0;
        for (qsizetype k = 0; k < items.size(); ++k) {
            EXPECT_EQ(shownItems[k][QStringLiteral("id")].toString(), items[k].id);
            // An item without a path has no such key in the document, which reads as an empty
            // string. The expected side is turned into the same empty string, so both kinds of
            // item go through one comparison.
            EXPECT_EQ(shownItems[k][QStringLiteral("path")].toString(),
                      items[k].path.value_or(QString()));
            EXPECT_EQ(shownItems[k][QStringLiteral("size_bytes")].toInteger(), items[k].sizeBytes);
            size += items[k].sizeBytes;
        }
        // The sums are checked at two levels: a category's size is that of its items, and the
        // document's size is that of its categories.
        EXPECT_EQ(shown[QStringLiteral("size_bytes")].toInteger(), size);
        total += size;
    }
    EXPECT_EQ(document[QStringLiteral("size_bytes")].toInteger(), total);

    // What the fixture system holds was found there, by path or by the
    // tool's report.
    const auto ids = [&document](const QString &category) {
        QStringList found;
        for (const QJsonValue &entry : document.value(QStringLiteral("categories")).toArray()) {
            if (entry[QStringLiteral("id")].toString() == category) {
                for (const QJsonValue &item : entry[QStringLiteral("items")].toArray())
                    found.append(item[QStringLiteral("id")].toString());
            }
        }
        return found;
    };
    EXPECT_EQ(sizesByPath(document, QStringLiteral("logs")).count(f.systemLog), 1u);
    EXPECT_EQ(sizesByPath(document, QStringLiteral("logs")).count(f.logFile), 1u);
    EXPECT_EQ(ids(QStringLiteral("system-journal")),
              QStringList{QStringLiteral("journal-archived")});
    EXPECT_EQ(ids(QStringLiteral("docker-data")), QStringList{QStringLiteral("docker-images")});

    // The odd names arrive exactly; the folder named in Latin-1 is not
    // listed; the file so named inside a listed folder counts in its size.
    const std::map<QString, qint64> caches = sizesByPath(document, QStringLiteral("app-caches"));
    for (const QString &name : oddCacheNames)
        EXPECT_EQ(caches.count(f.path(QStringLiteral(".cache/") + name)), 1u) << name.toStdString();
    // The five odd names and the big cache make six. A seventh entry would mean that the folder
    // with the Latin-1 name had been listed in some altered form.
    EXPECT_EQ(caches.size(), std::size_t(oddCacheNames.size() + 1));
    // 300000 bytes are the blob and 9000 the inner file whose name is not valid UTF-8. It is a
    // lower bound, so a measure that counts a little more still passes.
    EXPECT_GE(caches.at(f.bigCache), 300000 + 9000);
    EXPECT_FALSE(run.out.contains("latin1"));
    // The document's text is valid UTF-8 with the control characters
    // escaped, so it holds no raw line break inside a string.
    EXPECT_TRUE(run.out.contains(R"(line\nbreak)"));
    // In these raw literals the backslash is a character of its own: the output must contain a
    // backslash followed by "n", and a backslash before the quote.
    EXPECT_TRUE(run.out.contains(R"(quote\"and'apostrophe)"));
}

// Compares the status and both output streams of the two programs for the same arguments. This is
// what allows the other tests to draw conclusions about the shipped command line from the fixture
// program.
TEST(Scan, TheFixtureSystemProgramIsTheShippedCommandLine) {
    // The tests that need a fixture system run the test program; over what
    // lies in the home alone it answers exactly as the shipped executable.
    Fixture f;
    // These categories find their items in the home, so the fixture root makes no difference to
    // them. Logs are left out because the fixture system holds a log of its own that the shipped
    // program would not see.
    const QStringList homeOnly{QStringLiteral("scan"),       QStringLiteral("--json"),
                               QStringLiteral("--category"), QStringLiteral("app-caches"),
                               QStringLiteral("--category"), QStringLiteral("thumbnails"),
                               QStringLiteral("--category"), QStringLiteral("trash-folders")};
    for (const QStringList &arguments :
         {homeOnly, QStringList{QStringLiteral("categories"), QStringLiteral("--json")},
          QStringList{QStringLiteral("--help")}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const CliRun shipped = CliRun::run(arguments);
        const CliRun tested = f.run(arguments);
        EXPECT_EQ(shipped.status, 0);
        EXPECT_EQ(tested.status, shipped.status);
        EXPECT_EQ(tested.out, shipped.out);
        EXPECT_EQ(tested.err, shipped.err);
    }
    // An empty environment map leaves the variable for the root unset. The program requires an
    // absolute path there and returns 2 before it runs any command.
    EXPECT_EQ(CliRun::run(QStringList{QStringLiteral("categories")}, {}, fixtureSystemExecutable())
                  .status,
              2)
        << "without a fixture system it refuses to run";
}

// Checks the text form of a scan line by line. The odd names hold a line break and a tab, either
// of which would spoil the table if it were printed as it is.
TEST(Scan, TableShowsOneLinePerItemWithPrintableNames) {
    Fixture f;
    const CliRun run = CliRun::run(QStringList{
        QStringLiteral("scan"), QStringLiteral("--category"), QStringLiteral("app-caches"),
        QStringLiteral("--category"), QStringLiteral("trash-folders")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty());
    const QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'));
    // Counts matching lines, so comparing with 1 catches an item shown twice as well as one that
    // is missing.
    const auto lineWith = [&lines](const QString &text) {
        return std::count_if(lines.begin(), lines.end(),
                             [&text](const QString &line) { return line.contains(text); });
    };
    const auto caches = catalogueEntry(QStringLiteral("app-caches"));
    const auto trash = catalogueEntry(QStringLiteral("trash-folders"));
    EXPECT_EQ(lineWith(caches->name() + QStringLiteral("  [app-caches, safe]")), 1);
    EXPECT_EQ(lineWith(QStringLiteral("[trash-folders, safe]")), 1);
    EXPECT_EQ(lineWith(QStringLiteral("[logs")), 0) << "only the named categories";
    // Each item on one line: its size as the window shows it, then its path
    // with control characters and backslashes escaped.
    for (const CleanupItem &item : caches->scan()()) {
        // The backslash is replaced first. A name with a line break becomes line\nbreak; were the
        // backslash done last, the one just added would be doubled and give line\\nbreak.
        QString shown = *item.path;
        shown.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('\n'), QStringLiteral("\\n"))
            .replace(QLatin1Char('\t'), QStringLiteral("\\t"));
        // The size text is computed by the same formatting the window uses, and the two spaces
        // before the path are part of the table's layout.
        EXPECT_EQ(lineWith(Formatting::byteCount(item.sizeBytes) + QStringLiteral("  ") + shown), 1)
            << shown.toStdString();
    }
    EXPECT_EQ(lineWith(f.trash + QStringLiteral("  (removed permanently)")), 1);
    EXPECT_EQ(lineWith(QStringLiteral("Total: ")), 1);
    // One heading, one line per item and the total: no name broke a line.
    EXPECT_EQ(lines.size(), 2 + (oddCacheNames.size() + 1) + 1 + 1 + 2);
}

// The other scan tests check that standard error stays empty when it is no terminal. This one
// gives the program a terminal and expects the opposite.
TEST(Scan, ProgressGoesToStandardErrorOnlyOnATerminal) {
    TempHome home;
    // `script` gives the program a terminal; its own output is the session.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    // The order of the redirections matters: 2>&1 first points standard error at the terminal, and
    // only then is standard output sent to /dev/null. The other way round, both would be thrown
    // away. With -e, script returns the program's own exit status.
    process.start(QStringLiteral("script"),
                  {QStringLiteral("-qec"),
                   QLatin1Char('\'') + sweepwellExecutable() +
                       QStringLiteral("' scan --category app-caches --json 2>&1 >/dev/null"),
                   QStringLiteral("/dev/null")});
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0);
    const QByteArray session = process.readAllStandardOutput();
    // One category is named on the command line, hence 1 of 1. The JSON went to /dev/null, so this
    // text can only have come from standard error.
    EXPECT_TRUE(session.contains("(1/1) Checking")) << session.toStdString();
}

// ------------------------------------------------------------------- clean

TEST(Clean, RefusesUntilTheTermsAreAcceptedAndSharesTheWindowsRecord) {
    // Issues one and the same clean command before and after the terms are accepted, so acceptance
    // is the only thing that can explain the different outcome. acceptTerms() is deliberately not
    // called at the start.
    Fixture f;
    const TreeSnapshot before = snapshotTree(f.home.path(), true);
    const QStringList cleanLog{QStringLiteral("clean"),
                               QStringLiteral("--category"),
                               QStringLiteral("logs"),
                               QStringLiteral("--item"),
                               f.logFile,
                               QStringLiteral("--yes")};
    const CliRun refused = f.run(cleanLog);
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.err.contains("sweepwell terms --accept")) << refused.err.toStdString();
    // Modification times are compared too, so even a file rewritten with the same contents would
    // count as a change.
    EXPECT_EQ(treeChanges(before, snapshotTree(f.home.path(), true)), "");

    const CliRun terms = CliRun::run(QStringList{QStringLiteral("terms")});
    EXPECT_EQ(terms.status, 0);
    EXPECT_TRUE(terms.out.startsWith(Legal::fullTermsText().toUtf8()));
    EXPECT_TRUE(terms.out.contains("Not accepted yet"));
    // Merely showing the terms must not accept them. The record is read in this process, through
    // the function the window uses.
    EXPECT_FALSE(Legal::hasAcceptedCurrentTerms());

    acceptTerms();
    // The window reads the same record.
    EXPECT_TRUE(Legal::hasAcceptedCurrentTerms());
    EXPECT_TRUE(
        CliRun::run(QStringList{QStringLiteral("terms")}).out.contains("You have accepted"));

    const CliRun cleaned = f.run(cleanLog);
    EXPECT_EQ(cleaned.status, 0) << cleaned.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(f.logFile));
    // One entry in the Trash, so the log was moved there once and not deleted for good.
    EXPECT_EQ(TrashCli::timesListed(QFile::encodeName(f.logFile)), 1);
    EXPECT_TRUE(QFileInfo::exists(f.systemLog)) << "not named";
}

// Tries the ways in which a clean must stay a plan: no --yes, --dry-run, and both together, where
// --dry-run wins. Each is compared with the same snapshots, so a change made by an earlier case
// would show in the later ones as well.
TEST(Clean, WithoutYesOrAsADryRunChangesNothing) {
    Fixture f;
    acceptTerms();
    const TreeSnapshot before = snapshotTree(f.home.path(), true);
    const TreeSnapshot systemBefore = snapshotTree(f.system, true);
    // No item of app-caches is named, so that category is planned whole. From logs and
    // trash-folders only the named items are taken. This gives both kinds of removal in one plan:
    // to the Trash and for good.
    const QStringList selection{QStringLiteral("clean"),
                                QStringLiteral("--category"),
                                QStringLiteral("app-caches"),
                                QStringLiteral("--category"),
                                QStringLiteral("logs"),
                                QStringLiteral("--category"),
                                QStringLiteral("trash-folders"),
                                QStringLiteral("--item"),
                                f.trash,
                                QStringLiteral("--item"),
                                f.logFile,
                                QStringLiteral("--item"),
                                f.systemLog};
    struct Case {
        QStringList extra;
        QString says;
    };
    const QList<Case> cases{
        {{}, QStringLiteral("run the same command with --yes")},
        {{QStringLiteral("--dry-run")}, QStringLiteral("Dry run: nothing was removed.")},
        {{QStringLiteral("--dry-run"), QStringLiteral("--yes")},
         QStringLiteral("Dry run: nothing was removed.")},
        {{QStringLiteral("--json")}, QStringLiteral("\"performed\": false")},
        {{QStringLiteral("--json"), QStringLiteral("--dry-run"), QStringLiteral("--yes")},
         QStringLiteral("\"dry_run\": true")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.extra.join(u' ').toStdString());
        const CliRun run = f.run(selection + c.extra);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(QString::fromUtf8(run.out).contains(c.says)) << run.out.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        if (c.extra.contains(QStringLiteral("--json"))) {
            EXPECT_EQ(schemaErrors(run.out), QString());
            // Every cache, both logs and the Trash, each planned.
            const QJsonArray items = run.json()[QStringLiteral("items")].toArray();
            // Five odd caches and the big one, two logs and the Trash: nine items.
            EXPECT_EQ(items.size(), oddCacheNames.size() + 1 + 2 + 1);
            for (const QJsonValue &item : items)
                EXPECT_EQ(item[QStringLiteral("status")].toString(), QStringLiteral("planned"));
        } else {
            // Both wordings must appear, since the selection mixes items that can be restored with
            // items that cannot.
            EXPECT_TRUE(run.out.contains("(removed permanently)"));
            EXPECT_TRUE(run.out.contains("(to the Trash)"));
        }
        // Byte for byte, times included; not even the log folder appears.
        EXPECT_EQ(treeChanges(before, snapshotTree(f.home.path(), true)), "");
        EXPECT_EQ(treeChanges(systemBefore, snapshotTree(f.system, true)), "");
    }
    EXPECT_EQ(f.calls(QStringLiteral("pkexec")), QStringList());
}

// Goes through the reasons for which a clean refuses to start, and checks after each that the home
// and the system are as before. All cases pass --yes, so it is the rule that stops them and not a
// missing confirmation.
TEST(Clean, RefusesWhatMustBeNamedAndTouchesNothing) {
    Fixture f;
    acceptTerms();
    // Ends in a byte that is not valid UTF-8 here, and names nothing that exists. It must be
    // reported as not found and still be handed back exactly.
    const QByteArray missingLatin1 = QFile::encodeName(f.home.path()) + "/.cache/gone-\xe9";
    struct Case {
        QList<QByteArray> arguments;
        QString reason;
    };
    // This log exists and would be found by the category "logs". Naming it together with
    // app-caches must fail, because an item counts only within the categories chosen.
    const QByteArray otherCategorys = QFile::encodeName(f.systemLog);
    // The cases show which rule comes first. system-journal without --tier is refused for its
    // tier; with the caution tier given, the next rule applies and the reason becomes "permanent".
    // docker-data needs the advanced tier, so caution is not enough for it. snap-revisions is
    // refused for its tier although the fixture has no snap tool.
    const QList<Case> cases{
        {bytes({"--category", "trash-folders"}), QStringLiteral("permanent")},
        {bytes({"--category", "logs"}), QStringLiteral("permanent")},
        {bytes({"--category", "system-journal"}), QStringLiteral("tier")},
        {bytes({"--category", "snap-revisions"}), QStringLiteral("tier")},
        {bytes({"--category", "system-journal", "--tier", "caution"}), QStringLiteral("permanent")},
        {bytes({"--category", "docker-data", "--tier", "caution"}), QStringLiteral("tier")},
        // Docker's prune removes for good: refused as permanent before the
        // advanced rule (which the Mac catalogue's test below reaches).
        {bytes({"--category", "docker-data", "--tier", "advanced"}), QStringLiteral("permanent")},
        {bytes({"--category", "app-caches", "--item"}) << QByteArray("/no/such/cache"),
         QStringLiteral("not-found")},
        {bytes({"--category", "app-caches", "--item"}) << otherCategorys,
         QStringLiteral("not-found")},
        {bytes({"--category", "app-caches", "--item", "journal-archived"}),
         QStringLiteral("not-found")},
        {bytes({"--category", "app-caches", "--item"}) << missingLatin1,
         QStringLiteral("not-found")},
    };
    const TreeSnapshot before = snapshotTree(f.home.path(), true);
    const TreeSnapshot systemBefore = snapshotTree(f.system, true, {QByteArray("usr")});
    for (const Case &c : cases) {
        QList<QByteArray> arguments = bytes({"clean", "--yes", "--json"});
        arguments += c.arguments;
        SCOPED_TRACE(QString::fromUtf8(arguments.join(' ')).toStdString());
        const CliRun run = f.run(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.contains("nothing was removed")) << run.err.toStdString();
        EXPECT_EQ(schemaErrors(run.out), QString());
        const QJsonObject document = run.json();
        EXPECT_FALSE(document[QStringLiteral("performed")].toBool());
        const QJsonArray refused = document[QStringLiteral("refused")].toArray();
        // Fatal, because the next line reads the first entry. Exactly one is expected, since each
        // case breaks one rule with one category or item.
        ASSERT_EQ(refused.size(), 1);
        EXPECT_EQ(refused[0][QStringLiteral("reason")].toString(), c.reason);
        EXPECT_EQ(treeChanges(before, snapshotTree(f.home.path(), true)), "");
        EXPECT_EQ(treeChanges(systemBefore, snapshotTree(f.system, true, {QByteArray("usr")})), "");
    }
    // No tool was asked to remove anything (docker only reported).
    EXPECT_EQ(f.calls(QStringLiteral("pkexec")), QStringList());
    EXPECT_EQ(f.calls(QStringLiteral("journalctl")), QStringList());
    // Scanning may ask docker for its report as often as it likes; anything else would be a
    // removal.
    for (const QString &call : f.calls(QStringLiteral("docker")))
        EXPECT_EQ(call, QStringLiteral("system df"));
    // A name that is not valid UTF-8 comes back as its exact bytes.
    const CliRun latin1 =
        f.run(bytes({"clean", "--json", "--category", "app-caches", "--item"}) << missingLatin1);
    // JSON text cannot hold the byte 0xe9 by itself, so the refusal carries the name twice: as
    // base64 of the exact bytes, and as readable text with the replacement character U+FFFD in its
    // place.
    const QJsonObject refusal = latin1.json()[QStringLiteral("refused")].toArray()[0].toObject();
    EXPECT_EQ(
        QByteArray::fromBase64(refusal[QStringLiteral("item_bytes_base64")].toString().toLatin1()),
        missingLatin1);
    EXPECT_TRUE(refusal[QStringLiteral("item")].toString().endsWith(QStringLiteral("gone-\ufffd")));
    // Without --json the refusal is on standard error, printable.
    const CliRun text = f.run(QStringList{QStringLiteral("clean"), QStringLiteral("--category"),
                                          QStringLiteral("trash-folders")});
    EXPECT_EQ(text.status, 2);
    EXPECT_TRUE(text.out.isEmpty());
    EXPECT_TRUE(text.err.contains("name it with --item")) << text.err.toStdString();
}

TEST(Clean, NamedRiskyItemsAreCleanedOnceTheirTierIsGiven) {
    Fixture f;
    acceptTerms();
    const CliRun plan = f.run(QStringList{QStringLiteral("clean"), QStringLiteral("--category"),
                                          QStringLiteral("docker-data"), QStringLiteral("--tier"),
                                          QStringLiteral("advanced"), QStringLiteral("--item"),
                                          QStringLiteral("docker-images")});
    EXPECT_EQ(plan.status, 0) << plan.err.toStdString();
    // The consequences are shown before anything happens.
    EXPECT_TRUE(QString::fromUtf8(plan.out).contains(
        catalogueEntry(QStringLiteral("docker-data"))->ifYouDeleteIt()));
    // One report and no prune: the plan had to scan, but it did not remove.
    EXPECT_EQ(f.calls(QStringLiteral("docker")), QStringList{QStringLiteral("system df")});

    // The advanced tier also covers lower ones, so this single option admits both docker-data,
    // which needs advanced, and system-journal, which needs caution.
    const CliRun run = f.run(QStringList{
        QStringLiteral("clean"), QStringLiteral("--category"), QStringLiteral("docker-data"),
        QStringLiteral("--category"), QStringLiteral("system-journal"), QStringLiteral("--tier"),
        QStringLiteral("advanced"), QStringLiteral("--item"), QStringLiteral("docker-images"),
        QStringLiteral("--item"), QStringLiteral("journal-archived"), QStringLiteral("--yes")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // Each tool's own removal ran once: Docker's as the user, the journal's
    // vacuum as administrator.
    EXPECT_EQ(f.calls(QStringLiteral("docker")),
              (QStringList{QStringLiteral("system df"), QStringLiteral("system df"),
                           QStringLiteral("image prune --all --force")}));
    EXPECT_EQ(f.calls(QStringLiteral("journalctl")),
              QStringList{QStringLiteral("--vacuum-time=1s")});
    EXPECT_EQ(
        f.calls(QStringLiteral("pkexec")),
        QStringList{fixtureSystemTools(f.system).journalctl + QStringLiteral(" --vacuum-time=1s")});
    EXPECT_TRUE(QString::fromUtf8(run.out).contains(QStringLiteral("Removed permanently: ")));
    // Neither log belongs to the categories given, so both must still be there.
    EXPECT_TRUE(QFileInfo::exists(f.logFile));
    EXPECT_TRUE(QFileInfo::exists(f.systemLog));
}

TEST(Clean, OnTheMacCatalogueAdvancedItemsMustBeNamedAndACautionCategoryIsTakenWhole) {
    // The Mac catalogue moves its caution and advanced home folders to the
    // Trash: the rules for them, through the fixture program in the Mac's
    // kind.
    Fixture f;
    acceptTerms();
    // dir() gives back the path, kept for the checks on this folder. The file put inside gives the
    // item a size.
    const QString caution =
        f.tree.dir(QStringLiteral("Library/Developer/Xcode/iOS DeviceSupport/17.0 (21A329)"));
    f.tree.file(QStringLiteral("Library/Developer/Xcode/iOS DeviceSupport/17.0 (21A329)/Symbols"),
                10000);
    const QString advanced =
        f.tree.dir(QStringLiteral("Library/Containers/com.docker.docker/Data/vms/0"));
    f.tree.file(QStringLiteral("Library/Containers/com.docker.docker/Data/vms/0/disk"), 40000);
    // Fixture::run() passes only the root, so this test needs its own map with the second
    // variable, and the helper below that uses it.
    const std::map<QString, QString> mac{
        {QString::fromLatin1(fixtureSystemVariable), f.system},
        {QString::fromLatin1(fixtureKindVariable), QStringLiteral("mac")}};
    const auto run = [&mac](const QStringList &arguments) {
        return CliRun::run(arguments, mac, fixtureSystemExecutable());
    };
    // Read from forMac(), since catalogueEntry() searches all(), the catalogue of the platform
    // this process runs on. The child gets the Mac's catalogue through its environment.
    QString consequences;
    for (const auto &category : CategoryDefinitions::forMac()) {
        if (category->id() == QLatin1String("docker-vms"))
            consequences = category->ifYouDeleteIt();
    }
    // An empty text is contained in any output, so without this check the later search for the
    // consequences would prove nothing.
    ASSERT_FALSE(consequences.isEmpty());

    const TreeSnapshot before = snapshotTree(f.home.path(), true);
    // The tier is given but the item is not named. For docker-vms this leads to the reason
    // "advanced", which the Linux catalogue's docker-data does not reach because its removal is
    // permanent and refused earlier.
    const CliRun refused = run(QStringList{QStringLiteral("clean"), QStringLiteral("--category"),
                                           QStringLiteral("docker-vms"), QStringLiteral("--tier"),
                                           QStringLiteral("advanced"), QStringLiteral("--yes"),
                                           QStringLiteral("--json")});
    EXPECT_EQ(refused.status, 2) << refused.err.toStdString();
    EXPECT_EQ(schemaErrors(refused.out), QString());
    const QJsonArray reasons = refused.json()[QStringLiteral("refused")].toArray();
    ASSERT_EQ(reasons.size(), 1);
    EXPECT_EQ(reasons[0][QStringLiteral("reason")].toString(), QStringLiteral("advanced"));
    EXPECT_EQ(treeChanges(before, snapshotTree(f.home.path(), true)), "");

    const CliRun plan = run(QStringList{
        QStringLiteral("clean"), QStringLiteral("--category"), QStringLiteral("docker-vms"),
        QStringLiteral("--tier"), QStringLiteral("advanced"), QStringLiteral("--item"), advanced});
    EXPECT_EQ(plan.status, 0) << plan.err.toStdString();
    // The consequences are shown before anything happens.
    EXPECT_TRUE(QString::fromUtf8(plan.out).contains(consequences));
    EXPECT_EQ(treeChanges(before, snapshotTree(f.home.path(), true)), "");

    // Only the advanced folder is named. device-support has no --item of its own, and naming an
    // item of another category must not keep it from being taken whole.
    const CliRun cleaned = run(QStringList{
        QStringLiteral("clean"), QStringLiteral("--category"), QStringLiteral("docker-vms"),
        QStringLiteral("--category"), QStringLiteral("device-support"), QStringLiteral("--tier"),
        QStringLiteral("advanced"), QStringLiteral("--item"), advanced, QStringLiteral("--yes")});
    EXPECT_EQ(cleaned.status, 0) << cleaned.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(advanced));
    EXPECT_FALSE(QFileInfo::exists(caution)) << "a caution category is taken whole";
    // One entry each shows that both folders were moved to the Trash and can be put back.
    EXPECT_EQ(TrashCli::timesListed(QFile::encodeName(advanced)), 1);
    EXPECT_EQ(TrashCli::timesListed(QFile::encodeName(caution)), 1);
    EXPECT_TRUE(QFileInfo::exists(f.logFile));
}

// Separates the statuses for trouble: 2 means that the clean was refused and nothing was tried,
// while 1 means that it ran and something did not work.
TEST(Clean, FailuresExitWithOneAndAreReportedEachOnStandardErrorAndInJson) {
    Fixture f;
    acceptTerms();
    // The Trash cannot be created where a file holds its place.
    QDir(f.trash).removeRecursively();
    // A plain file now lies where the Trash folder should be, so the folders below it cannot be
    // made and the move has to fail.
    f.tree.file(QStringLiteral(".local/share/Trash"), 10);
    const CliRun run = f.run(QStringList{
        QStringLiteral("clean"), QStringLiteral("--category"), QStringLiteral("logs"),
        QStringLiteral("--item"), f.logFile, QStringLiteral("--yes"), QStringLiteral("--json")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QByteArray(QByteArray("failed: ") + f.logFile.toUtf8())))
        << run.err.toStdString();
    EXPECT_EQ(schemaErrors(run.out), QString());
    const QJsonObject document = run.json();
    // True although the only item failed: it says that the clean was carried out, and the count of
    // failures says how it went.
    EXPECT_TRUE(document[QStringLiteral("performed")].toBool());
    EXPECT_EQ(document[QStringLiteral("failures")].toInt(), 1);
    // Freed bytes count only what really left its place, so a failed item adds nothing.
    EXPECT_EQ(document[QStringLiteral("freed_bytes")].toInteger(), 0);
    const QJsonObject entry = document[QStringLiteral("items")].toArray()[0].toObject();
    EXPECT_EQ(entry[QStringLiteral("status")].toString(), QStringLiteral("failed"));
    EXPECT_FALSE(entry[QStringLiteral("error")].toString().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(f.logFile));
}

// What a clean leaves behind, home-relative: the tree (without times, which
// differ between two runs) and the fixture system's, the calls of its tools,
// the Trash as trash-list sees it, the cleanup log's messages and the
// results.
struct CleanOutcome {
    TreeSnapshot tree;
    TreeSnapshot system;
    QStringList calls;
    QStringList trash;
    QStringList log;
    // One entry per result, in the form "category name|path or id|ok", or "failed" at the end.
    QStringList results;
};

// Must be called while the fixture still exists, since it reads the home, the tools' records, the
// Trash and the log from disk. The results are passed in, so the window's and the command line's
// can go through the same steps.
CleanOutcome outcomeOf(const Fixture &f, const QList<CleanupResult> &results) {
    CleanOutcome outcome;
    const QString home = f.home.path();
    // Two fixtures have different temporary folders, so their paths would never compare equal.
    // With a home at /a/home, "/a/home/.cache/x" becomes "~/.cache/x", and a path below the
    // fixture system starts with "/SYSTEM". The text is taken by value because replace() changes
    // it in place.
    const auto relative = [&](QString text) {
        return text.replace(home, QStringLiteral("~")).replace(f.system, QStringLiteral("/SYSTEM"));
    };
    // Trash records carry the time of the move.
    outcome.tree = snapshotTree(
        home, false,
        {QByteArray(".local/share/Trash/info"), QByteArray(".local/state"), QByteArray(".config")});
    // The tools' records hold the fixture's path; their calls are compared.
    outcome.system = snapshotTree(f.system, false, {QByteArray("usr")});
    // The calls are grouped by tool, so what is compared is the order within each tool's record
    // and not the order between different tools.
    for (const QString &tool :
         {QStringLiteral("pkexec"), QStringLiteral("journalctl"), QStringLiteral("docker")}) {
        for (const QString &call : f.calls(tool)) {
            // The window scans every category; the command line only those
            // named.
            if (call != QLatin1String("system df"))
                outcome.calls.append(tool + QStringLiteral(": ") + relative(call));
        }
    }
    // trash-list also lists the Trash folders of every mounted disk, where
    // tests running beside this one put their own items.
    for (const QString &line :
         QString::fromUtf8(TrashCli::list()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // A line of trash-list is a date, a time and a path. Taking everything from the third
        // field on keeps the spaces inside a path such as ".cache/name with spaces".
        const QString path = line.section(QLatin1Char(' '), 2, -1);
        if (path.startsWith(home + QLatin1Char('/')) ||
            path.startsWith(f.system + QLatin1Char('/')))
            outcome.trash.append(relative(path));
    }
    // The order of the listing has no meaning for the comparison, so it is made the same for both
    // runs.
    outcome.trash.sort();
    QFile log(Logger::logPath());
    if (log.open(QIODevice::ReadOnly)) {
        // Keeps what follows the first "] " and so drops the time stamp, which differs between two
        // runs. From "[t] a] b" this leaves "a] b". The empty part after the last line break stays
        // as an empty entry on both sides.
        for (const QByteArray &line : log.readAll().split('\n'))
            outcome.log.append(relative(QString::fromUtf8(line).section(QStringLiteral("] "), 1)));
    }
    for (const CleanupResult &result : results)
        outcome.results.append(result.categoryName + QLatin1Char('|') +
                               relative(result.item.path.value_or(result.item.id)) +
                               QLatin1Char('|') +
                               (result.success ? QStringLiteral("ok") : QStringLiteral("failed")));
    return outcome;
}

// Cleans two identical fixtures, one through the window's state object in this process and one
// through the command line in a child process, and compares everything outcomeOf() collects. A
// difference in results, Trash, log, tool calls or files fails the test.
TEST(Clean, DoesWhatTheWindowsCleanDoes) {
    const QStringList ids{QStringLiteral("app-caches"), QStringLiteral("logs"),
                          QStringLiteral("system-journal"), QStringLiteral("trash-folders")};
    // Declared outside the block so that it outlives the first fixture. That fixture is removed at
    // the end of the block, before the second one is built, so the two runs do not share a home.
    CleanOutcome window;
    {
        // The window's flow over the same kind of fixture system: scan,
        // tick every item of the four categories, review, acknowledge,
        // confirm.
        Fixture f;
        // Declared before the state, so it is destroyed after it and the fixture's tools stay in
        // place for as long as the state exists.
        const ToolScope scope(fixtureSystemTools(f.system));
        AppState state;
        state.startScan();
        // Waits with the event loop running, so the scan's result can be delivered. Fatal, because
        // the selection below needs the finished scan.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return std::holds_alternative<Phases::Results>(state.phase()); }, 120000));
        for (CleanupCategory *category : state.categories()) {
            if (ids.contains(category->id()))
                category->toggleSelectAll();
        }
        state.requestClean();
        // The window asks for both acknowledgements before it cleans, so both are given before
        // performClean() is called.
        state.setResponsibilityAcknowledged(true);
        state.setAdvancedAcknowledged(true);
        state.performClean();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return std::holds_alternative<Phases::Done>(state.phase()); }, 120000));
        // Collected inside the block: the fixture's destructor deletes the home that this reads.
        window = outcomeOf(f, state.lastResults());
    }
    Fixture f;
    // Needed for the command line, which refuses to clean without it. The record it writes does
    // not disturb the comparison, because outcomeOf() leaves .config out of the tree.
    acceptTerms();
    // The items removed permanently are named; the caches are taken whole.
    QStringList arguments{QStringLiteral("clean"),
                          QStringLiteral("--tier"),
                          QStringLiteral("caution"),
                          QStringLiteral("--item"),
                          f.trash,
                          QStringLiteral("--item"),
                          f.logFile,
                          QStringLiteral("--item"),
                          f.systemLog,
                          QStringLiteral("--item"),
                          QStringLiteral("journal-archived"),
                          QStringLiteral("--yes"),
                          QStringLiteral("--json")};
    for (const QString &id : ids)
        arguments << QStringLiteral("--category") << id;
    const CliRun run = f.run(arguments);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(schemaErrors(run.out), QString());
    // Rebuilds the window's result type from the JSON, with just the fields outcomeOf() reads, so
    // that both sides are turned into text by the same code.
    QList<CleanupResult> results;
    const auto catalogue = CategoryDefinitions::all();
    for (const QJsonValue &entry : run.json()[QStringLiteral("items")].toArray()) {
        CleanupResult result;
        // The document gives the category's id while the window's results carry its display name,
        // so the name is looked up in the catalogue.
        for (const auto &category : catalogue) {
            if (category->id() == entry[QStringLiteral("category")].toString())
                result.categoryName = category->name();
        }
        result.item.id = entry[QStringLiteral("item")][QStringLiteral("id")].toString();
        // Left unset when the document has no path, so that outcomeOf() falls back to the id, as
        // it does for the window's result of the same item.
        if (entry[QStringLiteral("item")].toObject().contains(QStringLiteral("path")))
            result.item.path = entry[QStringLiteral("item")][QStringLiteral("path")].toString();
        result.success = entry[QStringLiteral("status")].toString() == QStringLiteral("done");
        results.append(result);
    }
    const CleanOutcome cli = outcomeOf(f, results);
    // The lists are compared in order, so the command line must also handle the items in the same
    // sequence as the window.
    EXPECT_EQ(cli.results, window.results);
    EXPECT_EQ(cli.trash, window.trash);
    EXPECT_EQ(cli.log, window.log);
    EXPECT_EQ(cli.calls, window.calls);
    EXPECT_EQ(treeChanges(window.tree, cli.tree), "");
    EXPECT_EQ(treeChanges(window.system, cli.system), "");
    // And it did clean: every cache and the desktop's log left their
    // places, the system log and the old Trash item are gone for good, the
    // journal's vacuum ran, the Latin-1 folder is where it was. (Where the
    // moved items end up depends on the cleaner's order of Trash emptying
    // and moves, which the window's flow shares: compared above.)
    for (const QString &name : oddCacheNames)
        EXPECT_FALSE(QFileInfo::exists(f.path(QStringLiteral(".cache/") + name)));
    EXPECT_FALSE(QFileInfo::exists(f.bigCache));
    EXPECT_FALSE(QFileInfo::exists(f.logFile));
    EXPECT_FALSE(QFileInfo::exists(f.systemLog));
    EXPECT_EQ(f.calls(QStringLiteral("journalctl")),
              QStringList{QStringLiteral("--vacuum-time=1s")});
    EXPECT_FALSE(QFileInfo::exists(f.trash + QStringLiteral("/files/old.txt")));
    struct stat status {};
    // Asked by raw bytes, since QFileInfo takes its path as text and this name cannot be written
    // as such.
    EXPECT_EQ(::lstat(QByteArray(QFile::encodeName(f.home.path()) + '/' + nonUtf8Cache).constData(),
                      &status),
              0);
}

// ---------------------------------------------------------------- put-back

// The home as a clean and its put-back leave it, without what they write
// besides (the Trash, the log and the clean records, the preferences) and
// without times (a put-back restores the items, not their folders' times).
TreeSnapshot homeWithoutTrash(const Fixture &f) {
    return snapshotTree(
        f.home.path(), false,
        {QByteArray(".local/share/Trash"), QByteArray(".local/state"), QByteArray(".config")});
}

// Cleans the caches and the desktop's old log through the command line, as
// one clean; the Trash the fixture started with is not touched.
void cleanCachesAndLog(const Fixture &f, bool withLog = true, bool withCaches = true) {
    // The two flags let a test make a clean of just the log or just the caches, and so get two
    // separate records from two calls. With both set, the items go into one record.
    QStringList arguments{QStringLiteral("clean"), QStringLiteral("--yes")};
    if (withCaches)
        arguments << QStringLiteral("--category") << QStringLiteral("app-caches");
    // Naming the item limits the logs category to the fixture's own old log, whatever else the
    // scan finds there.
    if (withLog)
        arguments << QStringLiteral("--category") << QStringLiteral("logs")
                  << QStringLiteral("--item") << f.logFile;
    const CliRun run = CliRun::run(arguments);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
}

// The paths the fixture's clean moves to the Trash.
QStringList movedPaths(const Fixture &f) {
    // Seven paths with the present names: the big cache, the log and the five odd caches. It
    // matches cleanCachesAndLog() with both flags set. The Latin-1 folder is missing because a
    // scan does not list it.
    QStringList paths{f.bigCache, f.logFile};
    for (const QString &name : oddCacheNames)
        paths.append(f.path(QStringLiteral(".cache/") + name));
    return paths;
}

// Reads the list through the command line, in its order, which puts the newest clean first. Each
// call also checks the document against the schema, the empty list included.
QJsonArray records() {
    const CliRun run = CliRun::run(QStringList{QStringLiteral("put-back"), QStringLiteral("--list"),
                                               QStringLiteral("--json")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(schemaErrors(run.out), QString());
    return run.json()[QStringLiteral("records")].toArray();
}

// Cleans, plans a put-back, performs it, and then asks once more. Comparing the home before and
// after the whole trip is what shows that contents, modes and names came back unchanged.
TEST(PutBack, ARoundTripRestoresEveryItemExactlyAndTakesItOutOfTheTrash) {
    Fixture f;
    acceptTerms();
    const TreeSnapshot before = homeWithoutTrash(f);
    cleanCachesAndLog(f);
    for (const QString &path : movedPaths(f)) {
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
        EXPECT_EQ(TrashCli::timesListed(QFile::encodeName(path)), 1) << path.toStdString();
    }

    // Without --yes: what would come back, and nothing changes.
    const TreeSnapshot cleaned = snapshotTree(f.home.path(), true);
    const CliRun plan =
        CliRun::run(QStringList{QStringLiteral("put-back"), QStringLiteral("--last")});
    EXPECT_EQ(plan.status, 0) << plan.err.toStdString();
    EXPECT_TRUE(plan.out.contains("run the same command with --yes")) << plan.out.toStdString();
    EXPECT_TRUE(QString::fromUtf8(plan.out).contains(
        QStringLiteral("Would put back %1 items").arg(movedPaths(f).size())))
        << plan.out.toStdString();
    EXPECT_TRUE(plan.out.contains(R"(line\nbreak)")) << "names shown printable";
    EXPECT_EQ(treeChanges(cleaned, snapshotTree(f.home.path(), true)), "");

    const CliRun run = CliRun::run(
        QStringList{QStringLiteral("put-back"), QStringLiteral("--last"), QStringLiteral("--yes")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    const QString out = QString::fromUtf8(run.out);
    // The exact number matters: one line for each of the seven items, none left out and none
    // repeated.
    EXPECT_EQ(out.count(QStringLiteral("Put back: ")), movedPaths(f).size())
        << run.out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Put back: ") + f.logFile));
    EXPECT_TRUE(out.endsWith(QStringLiteral("%1 put back, 0 failed.\n").arg(movedPaths(f).size())));
    // Every file byte for byte at its place (the one named in Latin-1
    // inside a cache included), and none of them left in the Trash, which
    // holds what it held before.
    EXPECT_EQ(treeChanges(before, homeWithoutTrash(f)), "");
    for (const QString &path : movedPaths(f))
        EXPECT_EQ(TrashCli::timesListed(QFile::encodeName(path)), 0) << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(TrashCli::list()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              QStringList{QStringLiteral("2026-01-01 10:00:00 /somewhere/old.txt")});
    // One log line per item.
    QFile log(Logger::logPath());
    // The log also holds the lines of the clean before it, so the put-back's lines are counted by
    // their own wording.
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().count("Put back from Trash: "), movedPaths(f).size());
    // Nothing left to put back.
    const CliRun again = CliRun::run(
        QStringList{QStringLiteral("put-back"), QStringLiteral("--last"), QStringLiteral("--yes")});
    EXPECT_EQ(again.status, 0);
    EXPECT_TRUE(again.out.startsWith("Nothing to put back")) << again.out.toStdString();
}

// Makes two cleans and follows them through the list, the choice by number and the choice of the
// last one. Each step relies on the state left by the one before, so the order of the blocks must
// be kept.
TEST(PutBack, ListsTheRecordsAndPutsBackTheCleanChosen) {
    Fixture f;
    acceptTerms();
    const CliRun none = CliRun::run(QStringList{QStringLiteral("put-back")});
    EXPECT_EQ(none.status, 0);
    // The notice goes to standard error, so a script reading standard output gets nothing rather
    // than a sentence.
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_TRUE(none.err.contains("No clean has been recorded yet")) << none.err.toStdString();
    EXPECT_TRUE(records().isEmpty());

    // First the log alone, then the caches alone. With the newest first, the caches must come out
    // as entry 0 and the log as entry 1.
    cleanCachesAndLog(f, true, false);
    cleanCachesAndLog(f, false, true);
    const QJsonArray listed = records();
    ASSERT_EQ(listed.size(), 2);
    const int caches = listed[0][QStringLiteral("id")].toInt();
    const int log = listed[1][QStringLiteral("id")].toInt();
    EXPECT_GT(caches, log) << "newest first";
    EXPECT_EQ(listed[0][QStringLiteral("item_count")].toInt(), oddCacheNames.size() + 1);
    EXPECT_EQ(listed[0][QStringLiteral("in_trash_count")].toInt(), oddCacheNames.size() + 1);
    EXPECT_EQ(listed[1][QStringLiteral("item_count")].toInt(), 1);
    EXPECT_EQ(listed[1][QStringLiteral("in_trash_count")].toInt(), 1);
    // The log was written with 50000 bytes, and a lower bound leaves room for a measure that
    // counts slightly more.
    EXPECT_GE(listed[1][QStringLiteral("in_trash_bytes")].toInteger(), 50000);
    const QDateTime time =
        QDateTime::fromString(listed[1][QStringLiteral("time")].toString(), Qt::ISODate);
    EXPECT_TRUE(time.isValid());
    // Ten minutes allow for a slow test run, yet a local time wrongly given as UTC would be off by
    // more in most zones and fail.
    EXPECT_LE(qAbs(time.secsTo(QDateTime::currentDateTimeUtc())), 600);

    // The table: a heading, one line per clean, the hint.
    const CliRun table =
        CliRun::run(QStringList{QStringLiteral("put-back"), QStringLiteral("--list")});
    EXPECT_EQ(table.status, 0);
    const QStringList lines =
        QString::fromUtf8(table.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One heading, two cleans and the hint make four lines. Fatal, because the lines are read by
    // index next.
    ASSERT_EQ(lines.size(), 4) << table.out.toStdString();
    // The space after the number is part of the check, so clean 1 cannot be confused with a line
    // that starts with 10.
    EXPECT_TRUE(lines[1].trimmed().startsWith(QString::number(caches) + QLatin1Char(' ')));
    EXPECT_TRUE(lines[2].trimmed().startsWith(QString::number(log) + QLatin1Char(' ')));
    EXPECT_TRUE(lines[2].contains(time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC'"))));

    // The log's clean, by its number: first the plan, then the put-back.
    const QStringList byId{QStringLiteral("put-back"), QStringLiteral("--id"), QString::number(log),
                           QStringLiteral("--json")};
    const CliRun plan = CliRun::run(byId);
    EXPECT_EQ(plan.status, 0) << plan.err.toStdString();
    EXPECT_EQ(schemaErrors(plan.out), QString());
    EXPECT_FALSE(plan.json()[QStringLiteral("performed")].toBool());
    EXPECT_EQ(plan.json()[QStringLiteral("record")][QStringLiteral("id")].toInt(), log);
    const QJsonArray planned = plan.json()[QStringLiteral("items")].toArray();
    ASSERT_EQ(planned.size(), 1);
    EXPECT_EQ(planned[0][QStringLiteral("path")].toString(), f.logFile);
    EXPECT_EQ(planned[0][QStringLiteral("status")].toString(), QStringLiteral("planned"));
    // Still missing, since without --yes this was only a plan.
    EXPECT_FALSE(QFileInfo::exists(f.logFile));

    // The caches' clean, by its number.
    const CliRun done = CliRun::run(QStringList{QStringLiteral("put-back"), QStringLiteral("--id"),
                                                QString::number(caches), QStringLiteral("--yes"),
                                                QStringLiteral("--json")});
    EXPECT_EQ(done.status, 0) << done.err.toStdString();
    EXPECT_EQ(schemaErrors(done.out), QString());
    EXPECT_TRUE(done.json()[QStringLiteral("performed")].toBool());
    EXPECT_EQ(done.json()[QStringLiteral("failures")].toInt(), 0);
    const QJsonArray items = done.json()[QStringLiteral("items")].toArray();
    EXPECT_EQ(items.size(), oddCacheNames.size() + 1);
    for (const QJsonValue &item : items)
        EXPECT_EQ(item[QStringLiteral("status")].toString(), QStringLiteral("put-back"));
    EXPECT_TRUE(QFileInfo::exists(f.bigCache));
    EXPECT_FALSE(QFileInfo::exists(f.logFile)) << "only the clean chosen";
    const QJsonArray after = records();
    ASSERT_EQ(after.size(), 2);
    // A record stays in the list after its items are back; only its count of items in the Trash
    // drops to 0. The other clean's count is untouched.
    EXPECT_EQ(after[0][QStringLiteral("in_trash_count")].toInt(), 0);
    EXPECT_EQ(after[1][QStringLiteral("in_trash_count")].toInt(), 1);

    // --last skips the newer clean, which has nothing left in the Trash.
    const QStringList last{QStringLiteral("put-back"), QStringLiteral("--last"),
                           QStringLiteral("--json")};
    EXPECT_EQ(CliRun::run(last).json()[QStringLiteral("record")][QStringLiteral("id")].toInt(),
              log);
    EXPECT_EQ(CliRun::run(last + QStringList{QStringLiteral("--yes")}).status, 0);
    EXPECT_TRUE(QFileInfo::exists(f.logFile));
    // By now neither clean has anything left in the Trash. The document must still match the
    // schema, with a null record in place of a chosen one.
    const CliRun nothing = CliRun::run(last);
    EXPECT_EQ(nothing.status, 0);
    EXPECT_EQ(schemaErrors(nothing.out), QString());
    EXPECT_TRUE(nothing.json()[QStringLiteral("record")].isNull());
    EXPECT_FALSE(nothing.json()[QStringLiteral("performed")].toBool());
}

TEST(PutBack, RefusalsAndPlansChangeNothing) {
    Fixture f;
    acceptTerms();
    cleanCachesAndLog(f);
    // The home holds a single clean, so the number after this one cannot exist. The cases below
    // use it as the unknown number.
    const int id = records()[0][QStringLiteral("id")].toInt();
    struct Case {
        QStringList arguments;
        int status;
        QString inErr;
    };
    // An unknown number and an invalid one are told apart: "no clean numbered" for the former, and
    // for "x" and "0" the hint that a clean's number is needed, so numbers start above 0. Cases
    // with an empty inErr have no expected words there.
    const QList<Case> cases{
        {{QStringLiteral("--last")}, 0, {}},
        {{QStringLiteral("--id"), QString::number(id), QStringLiteral("--json")}, 0, {}},
        {{QStringLiteral("--id"), QString::number(id + 1), QStringLiteral("--yes")},
         2,
         QStringLiteral("no clean numbered %1").arg(id + 1)},
        {{QStringLiteral("--id"), QStringLiteral("x"), QStringLiteral("--yes")},
         2,
         QStringLiteral("--id takes the number of a clean")},
        {{QStringLiteral("--id"), QStringLiteral("0"), QStringLiteral("--yes")},
         2,
         QStringLiteral("--id takes the number of a clean")},
        {{QStringLiteral("--last"), QStringLiteral("--list"), QStringLiteral("--yes")},
         2,
         QStringLiteral("choose one of --last, --list and --id")},
        {{QStringLiteral("--last"), QStringLiteral("--id"), QString::number(id),
          QStringLiteral("--yes")},
         2,
         QStringLiteral("choose one of")},
        {{QStringLiteral("--list"), QStringLiteral("--yes")},
         2,
         QStringLiteral("--yes goes with --last or --id")},
        {{QStringLiteral("--last"), QStringLiteral("--yes"), QStringLiteral("extra")},
         2,
         QStringLiteral("unexpected argument")},
        {{QStringLiteral("--help")}, 0, {}},
    };
    // Taken once, after the clean and before the cases. As none of them may change anything, it
    // serves for all of them.
    const TreeSnapshot before = snapshotTree(f.home.path(), true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliRun run = CliRun::run(QStringList{QStringLiteral("put-back")} + c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(c.inErr)) << run.err.toStdString();
        if (c.status == 2) {
            EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        }
        if (c.arguments.contains(QStringLiteral("--json"))) {
            EXPECT_EQ(schemaErrors(run.out), QString());
        }
        EXPECT_EQ(treeChanges(before, snapshotTree(f.home.path(), true)), "");
    }
    // Without the terms accepted (the preferences gone), nothing is put back.
    ASSERT_TRUE(QDir(f.path(QStringLiteral(".config"))).removeRecursively());
    // Makes sure that removing the preferences really took the acceptance away; otherwise the
    // refusal below would be tested under the wrong condition.
    ASSERT_FALSE(Legal::hasAcceptedCurrentTerms());
    // A new snapshot is needed, because removing .config has just changed the home.
    const TreeSnapshot withoutTerms = snapshotTree(f.home.path(), true);
    const CliRun refused = CliRun::run(
        QStringList{QStringLiteral("put-back"), QStringLiteral("--last"), QStringLiteral("--yes")});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.out.isEmpty());
    EXPECT_TRUE(refused.err.contains("sweepwell terms --accept")) << refused.err.toStdString();
    EXPECT_EQ(treeChanges(withoutTerms, snapshotTree(f.home.path(), true)), "");
    // The items are still in the Trash, so they can be put back once the terms are accepted again.
    for (const QString &path : movedPaths(f))
        EXPECT_EQ(TrashCli::timesListed(QFile::encodeName(path)), 1) << path.toStdString();
}

// Puts something new at two of the seven original places. Those two items must stay in the Trash
// and be reported, while the other five still come back: one failure does not stop the rest.
TEST(PutBack, ATakenPlaceIsAFailureAndNothingIsReplaced) {
    Fixture f;
    acceptTerms();
    cleanCachesAndLog(f);
    // Something new at the log's place, and at one cache's place a folder.
    QFile newer(f.logFile);
    ASSERT_TRUE(newer.open(QIODevice::WriteOnly));
    newer.write("written after the clean");
    newer.close();
    const QString takenCache = f.path(QStringLiteral(".cache/") + oddCacheNames[0]);
    // Creating the file also creates the folder of the old cache's name. A put-back that merged
    // into an existing folder or replaced it would be caught by the folder's contents below.
    f.tree.file(QStringLiteral(".cache/") + oddCacheNames[0] + QStringLiteral("/new"), 100);

    const CliRun run = CliRun::run(QStringList{QStringLiteral("put-back"), QStringLiteral("--last"),
                                               QStringLiteral("--yes"), QStringLiteral("--json")});
    // Status 1 although most items came back, since a script has to learn about any failure.
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_EQ(schemaErrors(run.out), QString());
    for (const QString &taken : {f.logFile, takenCache})
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(
            QStringLiteral("put-back: failed: ") + taken +
            QStringLiteral(": Left in the Trash: something else is at its place now")))
            << run.err.toStdString();
    const QJsonObject document = run.json();
    EXPECT_TRUE(document[QStringLiteral("performed")].toBool());
    EXPECT_EQ(document[QStringLiteral("failures")].toInt(), 2);
    int putBack = 0;
    for (const QJsonValue &item : document[QStringLiteral("items")].toArray()) {
        const QString path = item[QStringLiteral("path")].toString();
        if (path == f.logFile || path == takenCache) {
            EXPECT_EQ(item[QStringLiteral("status")].toString(), QStringLiteral("place-taken"));
            EXPECT_FALSE(item[QStringLiteral("error")].toString().isEmpty());
        } else {
            EXPECT_EQ(item[QStringLiteral("status")].toString(), QStringLiteral("put-back"))
                << path.toStdString();
            ++putBack;
        }
    }
    // Seven items were moved and two places are taken, so five must have been put back. Counting
    // them also catches an item missing from the document.
    EXPECT_EQ(putBack, movedPaths(f).size() - 2);
    // What took the places is as it was; the items stay in the Trash.
    ASSERT_TRUE(newer.open(QIODevice::ReadOnly));
    EXPECT_EQ(newer.readAll(), QByteArray("written after the clean"));
    // Exactly the one new file: nothing from the old cache was mixed in.
    EXPECT_EQ(QDir(takenCache).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("new")});
    EXPECT_EQ(TrashCli::timesListed(QFile::encodeName(f.logFile)), 1);
    EXPECT_EQ(TrashCli::timesListed(QFile::encodeName(takenCache)), 1);
    EXPECT_TRUE(QFileInfo::exists(f.bigCache));
    EXPECT_EQ(records()[0][QStringLiteral("in_trash_count")].toInt(), 2);
    // The text form says the same on standard error, and exits 1 again.
    const CliRun text = CliRun::run(
        QStringList{QStringLiteral("put-back"), QStringLiteral("--last"), QStringLiteral("--yes")});
    EXPECT_EQ(text.status, 1);
    EXPECT_TRUE(text.err.contains("something else is at its place now"));
    EXPECT_TRUE(text.out.contains("0 put back, 2 failed."));
}

// ------------------------------------------------------------ log, catalogue

TEST(Log, ShowsTheCleanupLogOrItsLastLines) {
    TempHome home;
    const CliRun none = CliRun::run(QStringList{QStringLiteral("log")});
    EXPECT_EQ(none.status, 0);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_TRUE(none.err.contains("No cleanup has been logged yet"));
    // Written by the logger in this process and read by the child, so the test also shows that
    // both use the same file. The two bytes in the second message are the UTF-8 form of one
    // accented letter, which must come through unchanged.
    for (const char *message : {"first", "second with \xc3\xa9", "third"})
        Logger::log(QString::fromUtf8(message));
    QFile file(Logger::logPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray all = file.readAll();
    // Three messages end in three line breaks, so the split gives four parts, the last one empty.
    // The breaks are lost in the split and are added back in the expected texts below.
    const QList<QByteArray> lines = all.split('\n');
    struct Case {
        QStringList arguments;
        QByteArray expected;
    };
    // Covers the edges of --tail: 0 prints nothing, and 10 is more than the three lines there are
    // and prints the whole log.
    const QList<Case> cases{
        {{QStringLiteral("log")}, all},
        {{QStringLiteral("log"), QStringLiteral("--tail"), QStringLiteral("2")},
         lines[1] + '\n' + lines[2] + '\n'},
        {{QStringLiteral("log"), QStringLiteral("--tail"), QStringLiteral("1")}, lines[2] + '\n'},
        {{QStringLiteral("log"), QStringLiteral("--tail"), QStringLiteral("0")}, {}},
        {{QStringLiteral("log"), QStringLiteral("--tail"), QStringLiteral("10")}, all},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliRun run = CliRun::run(c.arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, c.expected);
    }
}

TEST(Categories, ListsTheCatalogueAsTableAndJson) {
    TempHome home;
    const auto catalogue = CategoryDefinitions::all();
    const CliRun table = CliRun::run(QStringList{QStringLiteral("categories")});
    EXPECT_EQ(table.status, 0);
    const CliRun json =
        CliRun::run(QStringList{QStringLiteral("categories"), QStringLiteral("--json")});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(schemaErrors(json.out), QString());
    const QJsonArray listed = json.json()[QStringLiteral("categories")].toArray();
    ASSERT_EQ(listed.size(), qsizetype(catalogue.size()));
    const QStringList lines =
        QString::fromUtf8(table.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One heading comes before the entries, so catalogue entry i is found at line i + 1 below.
    ASSERT_EQ(lines.size(), qsizetype(catalogue.size()) + 1);
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const CleanupCategory &category = *catalogue[i];
        EXPECT_EQ(listed[qsizetype(i)][QStringLiteral("id")].toString(), category.id());
        EXPECT_EQ(listed[qsizetype(i)][QStringLiteral("if_you_delete_it")].toString(),
                  category.ifYouDeleteIt());
        // With the space included, an id that is only the beginning of a longer one does not
        // match.
        EXPECT_TRUE(lines[qsizetype(i) + 1].startsWith(category.id() + QLatin1Char(' ')));
        EXPECT_TRUE(lines[qsizetype(i) + 1].endsWith(category.name()));
    }
}

TEST(Schema, RejectsDocumentsThatDoNotMatch) {
    // The check above could not pass a broken document: a few breakages,
    // each caught.
    TempHome home;
    const QByteArray good =
        CliRun::run(QStringList{QStringLiteral("categories"), QStringLiteral("--json")}).out;
    // The starting document has to be valid. Otherwise the broken copies could be rejected for
    // some other reason than the breakage made here.
    ASSERT_EQ(schemaErrors(good), QString());
    QJsonObject document = QJsonDocument::fromJson(good).object();
    // The breakages are a missing key, a wrong version number, a kind that does not fit the
    // contents, and a tier outside the known ones deep inside the list.
    const QList<std::function<void(QJsonObject &)>> breakages{
        [](QJsonObject &d) { d.remove(QStringLiteral("schema_version")); },
        [](QJsonObject &d) { d.insert(QStringLiteral("schema_version"), 2); },
        [](QJsonObject &d) { d.insert(QStringLiteral("kind"), QStringLiteral("scan")); },
        [](QJsonObject &d) {
            // Qt's JSON containers hand out copies. The changed category must be stored back into
            // the array, and the array into the document, or the breakage would be lost.
            QJsonArray categories = d[QStringLiteral("categories")].toArray();
            QJsonObject first = categories[0].toObject();
            first.insert(QStringLiteral("tier"), QStringLiteral("risky"));
            categories[0] = first;
            d.insert(QStringLiteral("categories"), categories);
        },
    };
    for (const auto &breakage : breakages) {
        // A fresh copy for each breakage, so each one has to be caught by itself and not through
        // an earlier one.
        QJsonObject broken = document;
        breakage(broken);
        EXPECT_NE(schemaErrors(QJsonDocument(broken).toJson()), QString());
    }
}

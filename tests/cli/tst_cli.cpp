// The command line as a user or a script meets it: the real `sweepwell`
// executable, run as a child process against a temporary home with no
// display, its output read as text and as JSON (checked against the
// documented schema), its exit statuses, and what it leaves on disk
// compared with what the window's flow leaves.
#include "CliRun.h"
#include "TreeSnapshot.h"

#include "core/clean/Logger.h"
#include "core/model/CleanupCategory.h"
#include "core/scan/CategoryDefinitions.h"
#include "core/state/AppState.h"
#include "core/state/Legal.h"
#include "platform/Formatting.h"
#include "platform/Platform.h"

#include "support/TempHome.h"
#include "support/TrashCli.h"
#include "support/TreeBuilder.h"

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
const QByteArray nonUtf8Cache("Library/Caches/latin1-caf\xe9");

// A home with something in several categories of every tier, odd names and
// a name that is not valid UTF-8 inside a listed folder.
struct Fixture {
    TempHome home;
    TreeBuilder tree{home.path()};
    QString bigCache;
    QString logFile;
    QString cautionItem;
    QString advancedItem;
    QString trash;

    Fixture() {
        bigCache = tree.dir(QStringLiteral("Library/Caches/com.example.big"));
        tree.file(QStringLiteral("Library/Caches/com.example.big/blob"), 300000);
        int size = 20000;
        for (const QString &name : oddCacheNames)
            tree.file(QStringLiteral("Library/Caches/") + name + QStringLiteral("/blob"),
                      size += 4096);
        writeRawFile(QFile::encodeName(bigCache) + "/inner-\xff\xfe", 9000);
        EXPECT_EQ(
            ::mkdir(QByteArray(QFile::encodeName(home.path()) + '/' + nonUtf8Cache).constData(),
                    0755),
            0);
        writeRawFile(QFile::encodeName(home.path()) + '/' + nonUtf8Cache + "/blob", 7000);
        logFile = tree.file(QStringLiteral("Library/Logs/app.log"), 50000);
        cautionItem =
            tree.dir(QStringLiteral("Library/Developer/Xcode/iOS DeviceSupport/17.0 (21A329)"));
        tree.file(QStringLiteral("Library/Developer/Xcode/iOS DeviceSupport/17.0 (21A329)/Symbols"),
                  10000);
        advancedItem = tree.dir(QStringLiteral("Library/Containers/com.docker.docker/Data/vms/0"));
        tree.file(QStringLiteral("Library/Containers/com.docker.docker/Data/vms/0/disk"), 40000);
        trash = Platform::current().homeTrashDirectory();
        tree.file(QStringLiteral(".local/share/Trash/files/old.txt"), 8000);
        QFile info(trash + QStringLiteral("/info/old.txt.trashinfo"));
        QDir().mkpath(trash + QStringLiteral("/info"));
        EXPECT_TRUE(info.open(QIODevice::WriteOnly));
        info.write("[Trash Info]\nPath=/somewhere/old.txt\nDeletionDate=2026-01-01T10:00:00\n");
    }

    QString path(const QString &relative) const { return home / relative; }
};

QList<QByteArray> bytes(std::initializer_list<const char *> arguments) {
    QList<QByteArray> list;
    for (const char *argument : arguments)
        list.append(QByteArray(argument));
    return list;
}

// The JSON items of one category of a scan document, by path.
std::map<QString, qint64> sizesByPath(const QJsonObject &document, const QString &category) {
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

std::unique_ptr<CleanupCategory> catalogueEntry(const QString &id) {
    for (auto &category : CategoryDefinitions::all()) {
        if (category->id() == id)
            return std::move(category);
    }
    ADD_FAILURE() << "no category " << id.toStdString();
    return nullptr;
}

void acceptTerms() {
    const CliRun accepted =
        CliRun::run(QStringList{QStringLiteral("terms"), QStringLiteral("--accept")});
    ASSERT_EQ(accepted.status, 0) << accepted.err.toStdString();
}

// Every file a child process opened, from the dynamic loader's trace.
QByteArray loadedFiles(const QStringList &arguments, int expectedStatus) {
    QTemporaryDir traces;
    const CliRun run = CliRun::run(
        arguments, {{QStringLiteral("LD_DEBUG"), QStringLiteral("files")},
                    {QStringLiteral("LD_DEBUG_OUTPUT"), traces.filePath(QStringLiteral("ld"))}});
    EXPECT_EQ(run.status, expectedStatus) << arguments.join(u' ').toStdString() << "\n"
                                          << run.err.toStdString();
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
    Fixture f;
    acceptTerms();
    struct Case {
        QStringList arguments;
        int status;
    };
    const QList<Case> cases{
        {{QStringLiteral("scan"), QStringLiteral("--json")}, 0},
        {{QStringLiteral("scan")}, 0},
        {{QStringLiteral("categories")}, 0},
        {{QStringLiteral("terms")}, 0},
        {{QStringLiteral("log")}, 0},
        {{QStringLiteral("clean"), QStringLiteral("--category"), QStringLiteral("user-logs")}, 0},
        {{QStringLiteral("clean"), QStringLiteral("--category"), QStringLiteral("user-logs"),
          QStringLiteral("--yes")},
         0},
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
    EXPECT_FALSE(QFileInfo::exists(f.logFile)) << "the clean above ran";
}

TEST(CommandLine, WithoutACommandTheWindowProgramTakesOver) {
    TempHome home;
    const QString window =
        QFileInfo(sweepwellExecutable()).absolutePath() + QStringLiteral("/sweepwell-window");
    ASSERT_TRUE(QFileInfo(window).isExecutable());
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(sweepwellExecutable(), {});
    ASSERT_TRUE(process.waitForStarted());
    const QString exe = QStringLiteral("/proc/%1/exe").arg(process.processId());
    // The same process becomes the window program (exec), which then runs
    // until it is closed.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QFileInfo(exe).symLinkTarget() == QFileInfo(window).canonicalFilePath(); },
        30000))
        << QFileInfo(exe).symLinkTarget().toStdString();
    EXPECT_EQ(process.state(), QProcess::Running);
    process.kill();
    process.waitForFinished();
}

TEST(CommandLine, ExitStatusesAndUsageErrors) {
    TempHome home;
    struct Case {
        QStringList arguments;
        int status;
        QString inOut;
        QString inErr;
    };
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
        {{QStringLiteral("clean"), QStringLiteral("--category"), QStringLiteral("user-caches"),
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
        if (c.status == 2) {
            EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        }
    }
    const CliRun version = CliRun::run(QStringList{QStringLiteral("--version")});
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("^sweepwell \\d+\\.\\d+\\.\\d+( \\([0-9a-f]+(-dirty)?\\))?\\n$"))
                    .match(QString::fromUtf8(version.out))
                    .hasMatch())
        << version.out.toStdString();
}

// -------------------------------------------------------------------- scan

TEST(Scan, JsonShowsEveryFindWithTheWindowsSizesAndNames) {
    Fixture f;
    const CliRun run = CliRun::run(QStringList{QStringLiteral("scan"), QStringLiteral("--json")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Not a terminal: no progress.
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    const QJsonObject document = run.json();
    EXPECT_EQ(document[QStringLiteral("kind")].toString(), QStringLiteral("scan"));
    EXPECT_EQ(schemaErrors(run.out), QString());

    // Every category of the catalogue, in its order, with the items its own
    // scan routine finds in this process (the window's scan), in order.
    const auto catalogue = CategoryDefinitions::all();
    const QJsonArray categories = document[QStringLiteral("categories")].toArray();
    ASSERT_EQ(categories.size(), qsizetype(catalogue.size()));
    qint64 total = 0;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const CleanupCategory &expected = *catalogue[i];
        const QJsonObject shown = categories[qsizetype(i)].toObject();
        SCOPED_TRACE(expected.id().toStdString());
        EXPECT_EQ(shown[QStringLiteral("id")].toString(), expected.id());
        EXPECT_EQ(shown[QStringLiteral("name")].toString(), expected.name());
        const QList<CleanupItem> items = expected.scan()();
        const QJsonArray shownItems = shown[QStringLiteral("items")].toArray();
        ASSERT_EQ(shownItems.size(), items.size());
        qint64 size = 0;
        for (qsizetype k = 0; k < items.size(); ++k) {
            EXPECT_EQ(shownItems[k][QStringLiteral("id")].toString(), items[k].id);
            EXPECT_EQ(shownItems[k][QStringLiteral("path")].toString(),
                      items[k].path.value_or(QString()));
            EXPECT_EQ(shownItems[k][QStringLiteral("size_bytes")].toInteger(), items[k].sizeBytes);
            size += items[k].sizeBytes;
        }
        EXPECT_EQ(shown[QStringLiteral("size_bytes")].toInteger(), size);
        total += size;
    }
    EXPECT_EQ(document[QStringLiteral("size_bytes")].toInteger(), total);

    // The odd names arrive exactly; the folder named in Latin-1 is not
    // listed; the file so named inside a listed folder counts in its size.
    const std::map<QString, qint64> caches = sizesByPath(document, QStringLiteral("user-caches"));
    for (const QString &name : oddCacheNames)
        EXPECT_EQ(caches.count(f.path(QStringLiteral("Library/Caches/") + name)), 1u)
            << name.toStdString();
    EXPECT_EQ(caches.size(), std::size_t(oddCacheNames.size() + 1));
    EXPECT_GE(caches.at(f.bigCache), 300000 + 9000);
    EXPECT_FALSE(run.out.contains("latin1"));
    // The document's text is valid UTF-8 with the control characters
    // escaped, so it holds no raw line break inside a string.
    EXPECT_TRUE(run.out.contains(R"(line\nbreak)"));
    EXPECT_TRUE(run.out.contains(R"(quote\"and'apostrophe)"));
}

TEST(Scan, TableShowsOneLinePerItemWithPrintableNames) {
    Fixture f;
    const CliRun run = CliRun::run(QStringList{
        QStringLiteral("scan"), QStringLiteral("--category"), QStringLiteral("user-caches"),
        QStringLiteral("--category"), QStringLiteral("trash-folders")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty());
    const QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'));
    const auto lineWith = [&lines](const QString &text) {
        return std::count_if(lines.begin(), lines.end(),
                             [&text](const QString &line) { return line.contains(text); });
    };
    const auto caches = catalogueEntry(QStringLiteral("user-caches"));
    const auto trash = catalogueEntry(QStringLiteral("trash-folders"));
    EXPECT_EQ(lineWith(caches->name() + QStringLiteral("  [user-caches, safe]")), 1);
    EXPECT_EQ(lineWith(QStringLiteral("[trash-folders, safe]")), 1);
    EXPECT_EQ(lineWith(QStringLiteral("[user-logs")), 0) << "only the named categories";
    // Each item on one line: its size as the window shows it, then its path
    // with control characters and backslashes escaped.
    for (const CleanupItem &item : caches->scan()()) {
        QString shown = *item.path;
        shown.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('\n'), QStringLiteral("\\n"))
            .replace(QLatin1Char('\t'), QStringLiteral("\\t"));
        EXPECT_EQ(lineWith(Formatting::byteCount(item.sizeBytes) + QStringLiteral("  ") + shown), 1)
            << shown.toStdString();
    }
    EXPECT_EQ(lineWith(f.trash + QStringLiteral("  (removed permanently)")), 1);
    EXPECT_EQ(lineWith(QStringLiteral("Total: ")), 1);
    // One heading, one line per item and the total: no name broke a line.
    EXPECT_EQ(lines.size(), 2 + (oddCacheNames.size() + 1) + 1 + 1 + 2);
}

TEST(Scan, ProgressGoesToStandardErrorOnlyOnATerminal) {
    TempHome home;
    // `script` gives the program a terminal; its own output is the session.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral("script"),
                  {QStringLiteral("-qec"),
                   QLatin1Char('\'') + sweepwellExecutable() +
                       QStringLiteral("' scan --category user-logs --json 2>&1 >/dev/null"),
                   QStringLiteral("/dev/null")});
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0);
    const QByteArray session = process.readAllStandardOutput();
    EXPECT_TRUE(session.contains("(1/1) Checking")) << session.toStdString();
}

// ------------------------------------------------------------------- clean

TEST(Clean, RefusesUntilTheTermsAreAcceptedAndSharesTheWindowsRecord) {
    Fixture f;
    const TreeSnapshot before = snapshotTree(f.home.path(), true);
    const CliRun refused =
        CliRun::run(QStringList{QStringLiteral("clean"), QStringLiteral("--category"),
                                QStringLiteral("user-logs"), QStringLiteral("--yes")});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.err.contains("sweepwell terms --accept")) << refused.err.toStdString();
    EXPECT_EQ(treeChanges(before, snapshotTree(f.home.path(), true)), "");

    const CliRun terms = CliRun::run(QStringList{QStringLiteral("terms")});
    EXPECT_EQ(terms.status, 0);
    EXPECT_TRUE(terms.out.startsWith(Legal::fullTermsText().toUtf8()));
    EXPECT_TRUE(terms.out.contains("Not accepted yet"));
    EXPECT_FALSE(Legal::hasAcceptedCurrentTerms());

    acceptTerms();
    // The window reads the same record.
    EXPECT_TRUE(Legal::hasAcceptedCurrentTerms());
    EXPECT_TRUE(
        CliRun::run(QStringList{QStringLiteral("terms")}).out.contains("You have accepted"));

    const CliRun cleaned =
        CliRun::run(QStringList{QStringLiteral("clean"), QStringLiteral("--category"),
                                QStringLiteral("user-logs"), QStringLiteral("--yes")});
    EXPECT_EQ(cleaned.status, 0) << cleaned.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(f.logFile));
    EXPECT_EQ(TrashCli::timesListed(QFile::encodeName(f.logFile)), 1);
}

TEST(Clean, WithoutYesOrAsADryRunChangesNothing) {
    Fixture f;
    acceptTerms();
    const TreeSnapshot before = snapshotTree(f.home.path(), true);
    const QStringList selection{QStringLiteral("clean"),
                                QStringLiteral("--category"),
                                QStringLiteral("user-caches"),
                                QStringLiteral("--category"),
                                QStringLiteral("user-logs"),
                                QStringLiteral("--category"),
                                QStringLiteral("trash-folders"),
                                QStringLiteral("--item"),
                                f.trash};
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
        const CliRun run = CliRun::run(selection + c.extra);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(QString::fromUtf8(run.out).contains(c.says)) << run.out.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        if (c.extra.contains(QStringLiteral("--json"))) {
            EXPECT_EQ(schemaErrors(run.out), QString());
            // Every cache, the log and the Trash, each planned.
            const QJsonArray items = run.json()[QStringLiteral("items")].toArray();
            EXPECT_EQ(items.size(), oddCacheNames.size() + 1 + 1 + 1);
            for (const QJsonValue &item : items)
                EXPECT_EQ(item[QStringLiteral("status")].toString(), QStringLiteral("planned"));
        } else {
            EXPECT_TRUE(run.out.contains("(removed permanently)"));
            EXPECT_TRUE(run.out.contains("(to the Trash)"));
        }
        // Byte for byte, times included; not even the log folder appears.
        EXPECT_EQ(treeChanges(before, snapshotTree(f.home.path(), true)), "");
    }
}

TEST(Clean, RefusesWhatMustBeNamedAndTouchesNothing) {
    Fixture f;
    acceptTerms();
    const QByteArray missingLatin1 = QFile::encodeName(f.home.path()) + "/Library/Caches/gone-\xe9";
    struct Case {
        QList<QByteArray> arguments;
        QString reason;
    };
    const QByteArray caution = QFile::encodeName(f.cautionItem);
    const QList<Case> cases{
        {bytes({"--category", "trash-folders"}), QStringLiteral("permanent")},
        {bytes({"--category", "device-support"}), QStringLiteral("tier")},
        {bytes({"--category", "docker-vms", "--tier", "caution"}), QStringLiteral("tier")},
        {bytes({"--category", "docker-vms", "--tier", "advanced"}), QStringLiteral("advanced")},
        {bytes({"--category", "user-caches", "--item"}) << QByteArray("/no/such/cache"),
         QStringLiteral("not-found")},
        {bytes({"--category", "user-caches", "--item"}) << caution, QStringLiteral("not-found")},
        {bytes({"--category", "user-caches", "--item"}) << missingLatin1,
         QStringLiteral("not-found")},
    };
    const TreeSnapshot before = snapshotTree(f.home.path(), true);
    for (const Case &c : cases) {
        QList<QByteArray> arguments = bytes({"clean", "--yes", "--json"});
        arguments += c.arguments;
        SCOPED_TRACE(QString::fromUtf8(arguments.join(' ')).toStdString());
        const CliRun run = CliRun::run(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.contains("nothing was removed")) << run.err.toStdString();
        EXPECT_EQ(schemaErrors(run.out), QString());
        const QJsonObject document = run.json();
        EXPECT_FALSE(document[QStringLiteral("performed")].toBool());
        const QJsonArray refused = document[QStringLiteral("refused")].toArray();
        ASSERT_EQ(refused.size(), 1);
        EXPECT_EQ(refused[0][QStringLiteral("reason")].toString(), c.reason);
        EXPECT_EQ(treeChanges(before, snapshotTree(f.home.path(), true)), "");
    }
    // A name that is not valid UTF-8 comes back as its exact bytes.
    const CliRun latin1 = CliRun::run(
        bytes({"clean", "--json", "--category", "user-caches", "--item"}) << missingLatin1);
    const QJsonObject refusal = latin1.json()[QStringLiteral("refused")].toArray()[0].toObject();
    EXPECT_EQ(
        QByteArray::fromBase64(refusal[QStringLiteral("item_bytes_base64")].toString().toLatin1()),
        missingLatin1);
    EXPECT_TRUE(refusal[QStringLiteral("item")].toString().endsWith(QStringLiteral("gone-\ufffd")));
    // Without --json the refusal is on standard error, printable.
    const CliRun text = CliRun::run(QStringList{
        QStringLiteral("clean"), QStringLiteral("--category"), QStringLiteral("trash-folders")});
    EXPECT_EQ(text.status, 2);
    EXPECT_TRUE(text.out.isEmpty());
    EXPECT_TRUE(text.err.contains("name it with --item")) << text.err.toStdString();
}

TEST(Clean, NamedRiskyItemsAreCleanedOnceTheirTierIsGiven) {
    Fixture f;
    acceptTerms();
    const CliRun plan = CliRun::run(
        QStringList{QStringLiteral("clean"), QStringLiteral("--category"),
                    QStringLiteral("docker-vms"), QStringLiteral("--tier"),
                    QStringLiteral("advanced"), QStringLiteral("--item"), f.advancedItem});
    EXPECT_EQ(plan.status, 0) << plan.err.toStdString();
    // The consequences are shown before anything happens.
    EXPECT_TRUE(QString::fromUtf8(plan.out).contains(
        catalogueEntry(QStringLiteral("docker-vms"))->ifYouDeleteIt()));
    EXPECT_TRUE(QFileInfo::exists(f.advancedItem));

    const CliRun run = CliRun::run(QStringList{
        QStringLiteral("clean"), QStringLiteral("--category"), QStringLiteral("docker-vms"),
        QStringLiteral("--category"), QStringLiteral("device-support"), QStringLiteral("--tier"),
        QStringLiteral("advanced"), QStringLiteral("--item"), f.advancedItem,
        QStringLiteral("--yes")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(f.advancedItem));
    EXPECT_FALSE(QFileInfo::exists(f.cautionItem)) << "a caution category is taken whole";
    EXPECT_EQ(TrashCli::timesListed(QFile::encodeName(f.advancedItem)), 1);
    EXPECT_EQ(TrashCli::timesListed(QFile::encodeName(f.cautionItem)), 1);
    EXPECT_TRUE(QFileInfo::exists(f.logFile));
}

TEST(Clean, FailuresExitWithOneAndAreReportedEachOnStandardErrorAndInJson) {
    Fixture f;
    acceptTerms();
    // The Trash cannot be created where a file holds its place.
    QDir(f.trash).removeRecursively();
    f.tree.file(QStringLiteral(".local/share/Trash"), 10);
    const CliRun run = CliRun::run(QStringList{
        QStringLiteral("clean"), QStringLiteral("--category"), QStringLiteral("user-logs"),
        QStringLiteral("--yes"), QStringLiteral("--json")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QByteArray(QByteArray("failed: ") + f.logFile.toUtf8())))
        << run.err.toStdString();
    EXPECT_EQ(schemaErrors(run.out), QString());
    const QJsonObject document = run.json();
    EXPECT_TRUE(document[QStringLiteral("performed")].toBool());
    EXPECT_EQ(document[QStringLiteral("failures")].toInt(), 1);
    EXPECT_EQ(document[QStringLiteral("freed_bytes")].toInteger(), 0);
    const QJsonObject entry = document[QStringLiteral("items")].toArray()[0].toObject();
    EXPECT_EQ(entry[QStringLiteral("status")].toString(), QStringLiteral("failed"));
    EXPECT_FALSE(entry[QStringLiteral("error")].toString().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(f.logFile));
}

// What a clean leaves behind, home-relative: the tree (without times, which
// differ between two runs), the Trash as trash-list sees it, the cleanup
// log's messages and the results.
struct CleanOutcome {
    TreeSnapshot tree;
    QStringList trash;
    QStringList log;
    QStringList results;
};

CleanOutcome outcomeOf(const Fixture &f, const QList<CleanupResult> &results) {
    CleanOutcome outcome;
    const QString home = f.home.path();
    // Trash records carry the time of the move.
    outcome.tree = snapshotTree(
        home, false,
        {QByteArray(".local/share/Trash/info"), QByteArray(".local/state"), QByteArray(".config")});
    for (const QString &line :
         QString::fromUtf8(TrashCli::list()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        outcome.trash.append(
            line.section(QLatin1Char(' '), 2, -1).replace(home, QStringLiteral("~")));
    outcome.trash.sort();
    QFile log(Logger::logPath());
    if (log.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : log.readAll().split('\n'))
            outcome.log.append(QString::fromUtf8(line)
                                   .section(QStringLiteral("] "), 1)
                                   .replace(home, QStringLiteral("~")));
    }
    for (const CleanupResult &result : results)
        outcome.results.append(
            result.categoryName + QLatin1Char('|') +
            result.item.path.value_or(result.item.id).replace(home, QStringLiteral("~")) +
            QLatin1Char('|') + (result.success ? QStringLiteral("ok") : QStringLiteral("failed")));
    return outcome;
}

TEST(Clean, DoesWhatTheWindowsCleanDoes) {
    const QStringList ids{QStringLiteral("user-caches"), QStringLiteral("user-logs"),
                          QStringLiteral("device-support"), QStringLiteral("trash-folders")};
    CleanOutcome window;
    {
        // The window's flow: scan, tick every item of the four categories,
        // review, acknowledge, confirm.
        Fixture f;
        AppState state;
        state.startScan();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return std::holds_alternative<Phases::Results>(state.phase()); }, 120000));
        for (CleanupCategory *category : state.categories()) {
            if (ids.contains(category->id()))
                category->toggleSelectAll();
        }
        state.requestClean();
        state.setResponsibilityAcknowledged(true);
        state.setAdvancedAcknowledged(true);
        state.performClean();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return std::holds_alternative<Phases::Done>(state.phase()); }, 120000));
        window = outcomeOf(f, state.lastResults());
    }
    Fixture f;
    acceptTerms();
    QStringList arguments{QStringLiteral("clean"),
                          QStringLiteral("--tier"),
                          QStringLiteral("caution"),
                          QStringLiteral("--item"),
                          f.trash,
                          QStringLiteral("--yes"),
                          QStringLiteral("--json")};
    for (const QString &id : ids)
        arguments << QStringLiteral("--category") << id;
    // Every item of the three categories without a named item.
    const CliRun run = CliRun::run(arguments);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(schemaErrors(run.out), QString());
    QList<CleanupResult> results;
    const auto catalogue = CategoryDefinitions::all();
    for (const QJsonValue &entry : run.json()[QStringLiteral("items")].toArray()) {
        CleanupResult result;
        for (const auto &category : catalogue) {
            if (category->id() == entry[QStringLiteral("category")].toString())
                result.categoryName = category->name();
        }
        result.item.id = entry[QStringLiteral("item")][QStringLiteral("id")].toString();
        if (entry[QStringLiteral("item")].toObject().contains(QStringLiteral("path")))
            result.item.path = entry[QStringLiteral("item")][QStringLiteral("path")].toString();
        result.success = entry[QStringLiteral("status")].toString() == QStringLiteral("done");
        results.append(result);
    }
    const CleanOutcome cli = outcomeOf(f, results);
    EXPECT_EQ(cli.results, window.results);
    EXPECT_EQ(cli.trash, window.trash);
    EXPECT_EQ(cli.log, window.log);
    EXPECT_EQ(treeChanges(window.tree, cli.tree), "");
    // And it did clean: every cache and the log left their places, the old
    // Trash item is gone for good, the Latin-1 folder is where it was. (Where
    // the moved items end up depends on the cleaner's order of Trash
    // emptying and moves, which the window's flow shares: compared above.)
    for (const QString &name : oddCacheNames)
        EXPECT_FALSE(QFileInfo::exists(f.path(QStringLiteral("Library/Caches/") + name)));
    EXPECT_FALSE(QFileInfo::exists(f.bigCache));
    EXPECT_FALSE(QFileInfo::exists(f.logFile));
    EXPECT_FALSE(QFileInfo::exists(f.cautionItem));
    EXPECT_TRUE(QFileInfo::exists(f.advancedItem)) << "not among the named categories";
    EXPECT_FALSE(QFileInfo::exists(f.trash + QStringLiteral("/files/old.txt")));
    struct stat status {};
    EXPECT_EQ(::lstat(QByteArray(QFile::encodeName(f.home.path()) + '/' + nonUtf8Cache).constData(),
                      &status),
              0);
}

// ------------------------------------------------------------ log, catalogue

TEST(Log, ShowsTheCleanupLogOrItsLastLines) {
    TempHome home;
    const CliRun none = CliRun::run(QStringList{QStringLiteral("log")});
    EXPECT_EQ(none.status, 0);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_TRUE(none.err.contains("No cleanup has been logged yet"));
    for (const char *message : {"first", "second with \xc3\xa9", "third"})
        Logger::log(QString::fromUtf8(message));
    QFile file(Logger::logPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray all = file.readAll();
    const QList<QByteArray> lines = all.split('\n');
    struct Case {
        QStringList arguments;
        QByteArray expected;
    };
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
    ASSERT_EQ(lines.size(), qsizetype(catalogue.size()) + 1);
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const CleanupCategory &category = *catalogue[i];
        EXPECT_EQ(listed[qsizetype(i)][QStringLiteral("id")].toString(), category.id());
        EXPECT_EQ(listed[qsizetype(i)][QStringLiteral("if_you_delete_it")].toString(),
                  category.ifYouDeleteIt());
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
    ASSERT_EQ(schemaErrors(good), QString());
    QJsonObject document = QJsonDocument::fromJson(good).object();
    const QList<std::function<void(QJsonObject &)>> breakages{
        [](QJsonObject &d) { d.remove(QStringLiteral("schema_version")); },
        [](QJsonObject &d) { d.insert(QStringLiteral("schema_version"), 2); },
        [](QJsonObject &d) { d.insert(QStringLiteral("kind"), QStringLiteral("scan")); },
        [](QJsonObject &d) {
            QJsonArray categories = d[QStringLiteral("categories")].toArray();
            QJsonObject first = categories[0].toObject();
            first.insert(QStringLiteral("tier"), QStringLiteral("risky"));
            categories[0] = first;
            d.insert(QStringLiteral("categories"), categories);
        },
    };
    for (const auto &breakage : breakages) {
        QJsonObject broken = document;
        breakage(broken);
        EXPECT_NE(schemaErrors(QJsonDocument(broken).toJson()), QString());
    }
}

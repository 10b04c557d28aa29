// The scan benchmark: builds (or reuses) a synthetic home with the
// catalogue's layout and times, side by side on a warm cache, the reference
// method (one du per candidate), the program's scan, gdu, ncdu and a bare
// parallel walk; checks every measured size against du; measures the
// interface thread's longest stall during the scan and each method's peak
// memory; and times the command line's `sweepwell scan --json` as a whole
// process against the in-process scan, with its sizes compared. Each method runs in a child process
// of its own, so the memory figures are the method's alone.
//
// sweepwell_bench [--base DIR] [--rounds N] [--regenerate]

#include "BareWalk.h"
#include "BenchCatalogue.h"
#include "ChildProcess.h"
#include "SyntheticHome.h"

#include "core/model/CleanupCategory.h"
#include "core/scan/CategoryDefinitions.h"
#include "core/scan/LinuxLocations.h"
#include "core/scan/Scanner.h"
#include "platform/diskusage/DiskUsage.h"
#include "platform/diskusage/DuTool.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <sys/resource.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace {

// Also the channel between a child and the driver: children print tab-separated lines whose first
// field names the kind ("size", "item", "time", "stall"), and fields() and sizesIn() parse them. A
// new kind of line must keep that form. Each line is flushed because stdout to a pipe or file is
// otherwise buffered in blocks, and progress would show late.
void say(const QString &text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Returns the first line that starts with `prefix`, trimmed and with the prefix still on it, so
// callers cut the label off themselves. With the default prefix the first line matches, whatever
// it holds. A file that cannot be opened and a prefix that is not found both give a null string.
QString firstLine(const QString &path, const QString &prefix = {}) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Files under /proc report size 0: read to the end rather than to size.
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(prefix))
            return line;
    }
    return {};
}

// ---------------------------------------------------------------- children

// One du process per candidate, one after another: the program's former way.
int referenceChild(const QString &home, const QString &temporary) {
    const BenchCatalogue catalogue(home, temporary);
    // The clock starts before the candidates are listed, so listing the folders counts as part of
    // the method, as it does for the scan this is compared with.
    QElapsedTimer clock;
    clock.start();
    QList<std::pair<QString, qint64>> sizes;
    for (const BenchCatalogue::Category &category : catalogue.categories()) {
        for (const QString &path : category.candidates())
            sizes.append({path, diskUsageBytesWithDu(path)});
    }
    // The time is taken before anything is printed, so that writing and flushing one line per
    // candidate is not charged to the method.
    const double seconds = clock.nsecsElapsed() / 1e9;
    for (const auto &[path, bytes] : sizes)
        say(QStringLiteral("size\t%1\t%2").arg(bytes).arg(path));
    say(QStringLiteral("time\t%1").arg(seconds, 0, 'f', 4));
    return 0;
}

// The program's scan as the application runs it: Scanner::scan over the
// categories, one at a time in catalogue order, each category's routine on a
// background worker, its items stored on the interface thread, while a timer
// on the interface thread measures how late it fires. Prints every item with
// a path, the time of each category and of the whole scan, and `mode`.
int timedScan(const std::vector<std::unique_ptr<CleanupCategory>> &owned, const QString &mode) {
    // Borrowed pointers: `owned` belongs to the caller and outlives the event loop below, so they
    // stay valid until the items have been printed.
    QList<CleanupCategory *> categories;
    for (const auto &category : owned)
        categories.append(category.get());

    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    // Measures how long the thread was kept from its event loop. If storing a category's items
    // takes 30 ms, the next timeout finds about 30 ms on `sinceTick` instead of about 1 ms, and
    // that becomes the longest gap. Values are in nanoseconds here and are divided by 1e6 when
    // printed.
    QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] {
        longestGap = std::max(longestGap, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });
    double seconds = 0;
    // The name of each progress report and the seconds since the scan began. It is filled on the
    // worker and read here only after the event loop has ended, which happens once the scan is
    // finished.
    QList<std::pair<QString, double>> starts;
    // First half a second with nothing running: the longest gap then is what
    // the machine itself (other processes, the hypervisor) costs the timer.
    qint64 idleGap = 0;
    sinceTick.start();
    ticker.start();
    QTimer::singleShot(500, &ticker, [&] {
        // Splits the two measurements: what has built up so far is the idle figure, and the
        // maximum starts again from zero. `sinceTick` is restarted as well, so that time from the
        // idle phase is not counted as a gap of the scan.
        idleGap = longestGap;
        longestGap = 0;
        clock.start();
        sinceTick.restart();
        // Called on the scan's worker: the progress texts are only recorded.
        Scanner::scan(categories, [&](const QString &name) {
            starts.append({name, clock.nsecsElapsed() / 1e9});
        }).then(&ticker, [&] {
            // `ticker` is the continuation's context, so this runs on the thread that owns the
            // timer. That is needed to stop the timer and to end the exec() below. The total is
            // read first, before any clean-up.
            seconds = clock.nsecsElapsed() / 1e9;
            ticker.stop();
            QCoreApplication::quit();
        });
    });
    // Blocks until the continuation calls quit(). The lambdas above capture locals by reference,
    // so this function must not return before the scan is done.
    QCoreApplication::exec();

    for (const CleanupCategory *category : categories) {
        for (const CleanupItem &item : category->items()) {
            if (item.path)
                say(QStringLiteral("item\t%1\t%2").arg(item.sizeBytes).arg(*item.path));
        }
    }
    // Only starts are recorded, so a category ends where the next one starts, and the last ends
    // with the scan. With starts at 0.0 and 0.4 s and a total of 1.0 s, the lines read 0.4 and
    // 0.6.
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const double end = i + 1 < starts.size() ? starts.at(i + 1).second : seconds;
        say(QStringLiteral("category\t%1\t%2")
                .arg(end - starts.at(i).second, 0, 'f', 4)
                .arg(starts.at(i).first));
    }
    say(QStringLiteral("mode\t%1").arg(mode));
    say(QStringLiteral("time\t%1").arg(seconds, 0, 'f', 4));
    say(QStringLiteral("stall\t%1").arg(longestGap / 1e6, 0, 'f', 2));
    say(QStringLiteral("idle-stall\t%1").arg(idleGap / 1e6, 0, 'f', 2));
    return 0;
}

// The Mac catalogue over the synthetic home. `oneByOne` measures each
// candidate with its own diskUsageBytes() call instead of one
// diskUsageBytesOfEach() per category, over the bench's candidate lists.
int scanChild(const QString &home, const QString &temporary, bool oneByOne) {
    std::vector<std::unique_ptr<CleanupCategory>> owned;
    // forMac() takes no folder, so `home` and `temporary` have no effect on this path. The
    // catalogue finds the synthetic home through HOME and TMPDIR, which the driver sets for the
    // child; started by hand without them, this mode would not look at the folder it was given.
    if (!oneByOne)
        return timedScan(CategoryDefinitions::forMac(),
                         QStringLiteral("the Mac catalogue (CategoryDefinitions::forMac)"));
    const BenchCatalogue catalogue(home, temporary);
    for (const BenchCatalogue::Category &category : catalogue.categories()) {
        // Captures the category by value because the routine runs later, on a worker, when the
        // loop variable is gone. The candidates are listed inside the routine and not beforehand,
        // so that the listing is part of the timed scan.
        auto routine = [category] {
            const QStringList candidates = category.candidates();
            QList<qint64> sizes;
            for (const QString &candidate : candidates)
                sizes.append(diskUsageBytes(candidate));
            return BenchCatalogue::items(candidates, sizes, category.sizeOrder);
        };
        // The category's id also serves as its name, so it is what appears in the "category" lines
        // of this mode.
        owned.push_back(std::make_unique<CleanupCategory>(CleanupCategory::Definition{
            .id = category.id, .name = category.id, .tier = RiskTier::Safe, .scan = routine}));
    }
    return timedScan(owned, QStringLiteral("the bench's candidate lists"));
}

// The Linux catalogue over the synthetic Linux home. No tool runs and no
// system folder is read: the tools and system folders point at nothing, so
// only the home is measured, as the bare walk measures it.
int linuxScanChild(const QString &home) {
    SystemTools tools;
    // Must not exist in the generated home: the scan leaves out the tools and system folders only
    // because nothing is found under this path.
    const QString nothing = home + QStringLiteral("/no-such-place");
    for (QString *tool : {&tools.journalctl, &tools.aptGet, &tools.dnf, &tools.pacman, &tools.snap,
                          &tools.docker, &tools.flatpak})
        *tool = nothing;
    // Has to happen before timedScan(), since the catalogue's routines run in there and would
    // otherwise find the tools of the real system.
    Platform::current().setTools(tools);
    LinuxLocations locations;
    locations.home = home;
    locations.cacheHome = home + QStringLiteral("/.cache");
    locations.dataHome = home + QStringLiteral("/.local/share");
    locations.temporaryFolder = home + QStringLiteral("/tmp");
    // Prepending keeps each folder's default as a suffix, so a default of /var/crash would become
    // <home>/no-such-place/var/crash. The folders thus stay distinct from each other while none of
    // them leads to the real system.
    for (QString *folder :
         {&locations.sharedTemporaryFolder, &locations.crashFolder, &locations.coredumpFolder,
          &locations.systemLogFolder, &locations.journalFolder, &locations.aptArchives,
          &locations.dnfCache, &locations.snapFolder})
        folder->prepend(nothing);
    locations.userId = ::getuid();
    return timedScan(CategoryDefinitions::forLinux(locations),
                     QStringLiteral("the Linux catalogue (CategoryDefinitions::forLinux)"));
}

// The catalogue of this system as the command line builds it, from the
// environment (the driver points HOME and the XDG folders at the Linux home):
// the same tools and system folders as `sweepwell scan`, in process.
int systemScanChild() {
    return timedScan(CategoryDefinitions::all(),
                     QStringLiteral("this system's catalogue (CategoryDefinitions::all)"));
}

// Times one walk over everything below `home`, candidate or not. A negative block count means the
// walk failed and becomes exit status 1, which the driver reports next to the method's label.
int bareChild(const QString &home, int threads) {
    QElapsedTimer clock;
    clock.start();
    const std::int64_t blocks = BareWalk::blocks({QFile::encodeName(home).toStdString()}, threads);
    const double seconds = clock.nsecsElapsed() / 1e9;
    say(QStringLiteral("blocks\t%1").arg(blocks));
    say(QStringLiteral("time\t%1").arg(seconds, 0, 'f', 4));
    return blocks < 0 ? 1 : 0;
}

// ------------------------------------------------------------------ driver

struct Method {
    // The text of the method's row in the result table, padded there to 66 columns. A longer label
    // pushes the figures of its row out of line.
    QString label;
    // The program and its arguments. The first entry is empty for a tool that was not found, so
    // `skipped` must be set in that case to keep the method from being started.
    QStringList argv;
    bool ours = false;                              // reports its own time ("time" line) and output
    bool captures = false;                          // its output is kept (always for ours)
    QString skipped;                                // why it does not run
    std::map<std::string, std::string> environment; // in place of the home's
    // One entry per round, in seconds: the child's own "time" line when `ours` is set, otherwise
    // the wall time of the whole process.
    std::vector<double> seconds;
    std::vector<double> cpuSeconds;
    // The largest value over the rounds, not a median: one round with a high peak decides the
    // figure.
    long peakKiB = 0;
    // Longest interface-thread gaps over every round, during the scan and
    // in the idle half second before it.
    double stallMs = 0;
    double idleStallMs = 0;
    // Output of the last round only. The comparison of sizes works on this, while the times come
    // from all rounds.
    QByteArray lastOutput;
};

// Collects the single-value lines of a child's output. "time\t1.2345" gives "time" -> "1.2345".
// Only the first tab separates, and a repeated key keeps its last value, so of the "category"
// lines just one survives. The per-path lines are left to sizesIn(), which keeps all paths.
QHash<QString, QString> fields(const QByteArray &output) {
    QHash<QString, QString> found;
    for (const QByteArray &line : output.split('\n')) {
        const QString text = QString::fromUtf8(line);
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        if (tab > 0 && !text.startsWith(QLatin1String("size\t")) &&
            !text.startsWith(QLatin1String("item\t")))
            found.insert(text.left(tab), text.mid(tab + 1));
    }
    return found;
}

// path -> bytes from "size" or "item" lines.
std::map<QString, qint64> sizesIn(const QByteArray &output, const char *kind) {
    std::map<QString, qint64> sizes;
    const QByteArray prefix = QByteArray(kind) + '\t';
    for (const QByteArray &line : output.split('\n')) {
        if (!line.startsWith(prefix))
            continue;
        const QString text = QString::fromUtf8(line.mid(prefix.size()));
        // Only the first tab separates the size from the path, so a path with tabs in it stays
        // whole: "item\t4096\t/a/b c" gives "/a/b c" -> 4096. A path that occurs twice keeps the
        // later size.
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        sizes[text.mid(tab + 1)] = text.left(tab).toLongLong();
    }
    return sizes;
}

// Takes a copy because it sorts. An odd count gives the middle value, an even count the mean of
// the two middle ones: {3, 1, 2} gives 2 and {4, 1, 3, 2} gives 2.5. No values give 0.
double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The first three fields of /proc/loadavg are the averages over 1, 5 and 15 minutes; the process
// counts and the last pid after them are cut off.
QString loadAverage() {
    return firstLine(QStringLiteral("/proc/loadavg")).section(QLatin1Char(' '), 0, 2);
}

// Runs the tool and keeps the first line of its output, as GNU du prints several lines of licence
// text after its version.
QString toolVersion(const QString &program, const QString &option) {
    const ChildResult run = runChild({program, option}, {}, true);
    return QString::fromUtf8(run.output).section(QLatin1Char('\n'), 0, 0).trimmed();
}

// Makes sure the synthetic home exists, runs every method `rounds` times, then compares sizes and
// prints the table and the goals. Returns 1 when the home cannot be generated, 2 when sizes differ
// and 0 otherwise; times, memory and stalls never change the result. `self` is the path of this
// executable, which is started again for each of the program's own methods.
int driver(const QString &self, const QString &base, int rounds, bool regenerate) {
    SyntheticHome synthetic(base);
    if (regenerate || !synthetic.isCurrent()) {
        say(QStringLiteral("Generating the synthetic home in %1 …").arg(synthetic.home()));
        QElapsedTimer clock;
        clock.start();
        try {
            synthetic.generate();
        } catch (const std::exception &error) {
            say(QStringLiteral("error: %1").arg(QString::fromUtf8(error.what())));
            return 1;
        }
        say(QStringLiteral("  generated in %1 s").arg(clock.nsecsElapsed() / 1e9, 0, 'f', 1));
    }
    const QString home = synthetic.home();
    const QString temporary = synthetic.temporaryFolder();
    // For methods that set no environment of their own. It is what leads the Mac catalogue in the
    // "scan" child to the synthetic home.
    const std::map<std::string, std::string> environment{
        {"HOME", QFile::encodeName(home).toStdString()},
        {"TMPDIR", QFile::encodeName(temporary).toStdString()}};

    // Zeroed first, so a failing statfs() prints a magic of 0 and not a random value.
    struct statfs volume {};
    ::statfs(QFile::encodeName(base).constData(), &volume);
    say(QStringLiteral("Home:     %1 (%2)").arg(home, synthetic.describe()));
    // The page count is divided by 1024 before the multiplication, which keeps the intermediate
    // value small: 4194304 pages of 4096 bytes give 4096 * 4096 / 1024 = 16384 MiB. The rounding
    // loses less than 1024 pages.
    say(QStringLiteral("Machine:  %1, %2 cores, %3 MiB memory, Linux %4, file system magic 0x%5")
            .arg(firstLine(QStringLiteral("/proc/cpuinfo"), QStringLiteral("model name"))
                     .section(QLatin1Char(':'), 1)
                     .trimmed())
            .arg(QThread::idealThreadCount())
            .arg(sysconf(_SC_PHYS_PAGES) / 1024 * sysconf(_SC_PAGESIZE) / 1024)
            .arg(firstLine(QStringLiteral("/proc/sys/kernel/osrelease")))
            .arg(static_cast<unsigned long>(volume.f_type), 0, 16));
    // Root may read a folder whatever its mode says, so the permission is tested and not assumed.
    // When it is readable, its contents can be measured and the expected 0 no longer holds.
    const bool enforced =
        ::access(QFile::encodeName(synthetic.lockedFolder()).constData(), R_OK) != 0;
    say(QStringLiteral("Locked folder: %1")
            .arg(enforced ? QStringLiteral("unreadable, as intended (its candidate measures 0)")
                          : QStringLiteral("READABLE: permissions are not enforced for this "
                                           "process (run as root without setpriv?)")));

    // Used here only to count the candidates for the reference method's label; the children build
    // their own.
    const BenchCatalogue catalogue(home, temporary);
    qsizetype candidates = 0;
    for (const BenchCatalogue::Category &category : catalogue.categories())
        candidates += category.candidates().size();

    const QString gdu = QStandardPaths::findExecutable(QStringLiteral("gdu"));
    const QString ncdu = QStandardPaths::findExecutable(QStringLiteral("ncdu"));
    say(QStringLiteral("Tools:    %1; gdu %2; %3")
            .arg(toolVersion(QStringLiteral("/usr/bin/du"), QStringLiteral("--version")),
                 gdu.isEmpty()
                     ? QStringLiteral("missing")
                     : toolVersion(gdu, QStringLiteral("--version")).section(QLatin1Char('\t'), -1),
                 ncdu.isEmpty() ? QStringLiteral("ncdu missing")
                                : toolVersion(ncdu, QStringLiteral("-v"))));

    // The order is fixed, because the code below picks methods by position: 0 reference, 1 scan, 2
    // one by one, 3 gdu, 4 ncdu, 5 bare walk, 6 Linux catalogue, 7 bare walk of the Linux home, 8
    // system catalogue, 9 command line. A method that cannot run is still added, with a reason in
    // `skipped`, so that later positions do not shift. New methods belong at the end.
    std::vector<Method> methods;
    auto add = [&methods](const QString &label, const QStringList &argv, bool ours,
                          const QString &skipped = {}) {
        Method method;
        method.label = label;
        method.argv = argv;
        method.ours = ours;
        method.captures = ours;
        method.skipped = skipped;
        methods.push_back(method);
    };
    const QString child = QStringLiteral("--child");
    add(QStringLiteral("(a) reference: one du -sk per candidate, in sequence (%1)").arg(candidates),
        {self, child, QStringLiteral("reference"), home, temporary}, true);
    add(QStringLiteral("(b) program scan: Scanner::scan, diskUsageBytesOfEach"),
        {self, child, QStringLiteral("scan"), home, temporary}, true);
    add(QStringLiteral("    same, one diskUsageBytes() per candidate"),
        {self, child, QStringLiteral("scan-one-by-one"), home, temporary}, true);
    add(QStringLiteral("(c) gdu -npc <home>"), {gdu, QStringLiteral("-npc"), home}, false,
        gdu.isEmpty() ? QStringLiteral("gdu is not installed") : QString());
    add(QStringLiteral("(c) ncdu -0 -o /dev/null <home>"),
        {ncdu, QStringLiteral("-0"), QStringLiteral("-o"), QStringLiteral("/dev/null"), home},
        false, ncdu.isEmpty() ? QStringLiteral("ncdu is not installed") : QString());
    add(QStringLiteral("(c) bare parallel walk <home> (the floor)"),
        {self, child, QStringLiteral("bare"), home}, true);
    const QString linuxHome = synthetic.linuxHome();
    add(QStringLiteral("(d) program scan: the Linux catalogue on the Linux home"),
        {self, child, QStringLiteral("scan-linux"), linuxHome}, true);
    add(QStringLiteral("(d) bare parallel walk <Linux home> (its floor)"),
        {self, child, QStringLiteral("bare"), linuxHome}, true);
    // The command line looks for this system's kinds of data: the Linux
    // catalogue, here over the Linux home, with this system's tools and
    // folders. It is compared with the same scan in process.
    const std::string linuxPath = QFile::encodeName(linuxHome).toStdString();
    // Replaces the default environment for both (e) methods and is not merged with it. Both must
    // get the same one, or they would scan different folders and their times could not be
    // compared.
    const std::map<std::string, std::string> linuxHomeEnvironment = {
        {"HOME", linuxPath},
        {"TMPDIR", linuxPath + "/tmp"},
        {"XDG_CACHE_HOME", linuxPath + "/.cache"},
        {"XDG_DATA_HOME", linuxPath + "/.local/share"},
        {"XDG_STATE_HOME", linuxPath + "/.local/state"},
        {"XDG_CONFIG_HOME", linuxPath + "/.config"}};
    add(QStringLiteral("(e) program scan: this system's catalogue, Linux home (in process)"),
        {self, child, QStringLiteral("scan-system")}, true);
    // Applies to the method added last, so it has to follow its add() directly.
    methods.back().environment = linuxHomeEnvironment;
    const QString cli = QStringLiteral(SWEEPWELL_CLI_EXECUTABLE);
    add(QStringLiteral("(e) sweepwell scan --json <Linux home> (whole process)"),
        {cli, QStringLiteral("scan"), QStringLiteral("--json")}, false,
        QFileInfo(cli).isExecutable() ? QString() : QStringLiteral("not built"));
    // The command is timed from outside like gdu, so `ours` is false and add() leaves its output
    // uncaptured. It is needed here, as the JSON is compared further down.
    methods.back().captures = true;
    methods.back().environment = linuxHomeEnvironment;

    const QString loadBefore = loadAverage();
    say(QStringLiteral("Warming the cache …"));
    // These two runs are not recorded. The scan reads the candidates; du then goes through the
    // whole home, including the folders that are no candidates but that gdu, ncdu and the bare
    // walk visit too.
    runChild(methods[1].argv, environment, true);
    runChild({QStringLiteral("/usr/bin/du"), QStringLiteral("-s"), home}, {}, false);

    // Each round runs all methods once, in place of all rounds of one method in a row, so a change
    // in the machine's load during the benchmark is spread over the methods and does not fall on a
    // single one.
    for (int round = 1; round <= rounds; ++round) {
        say(QStringLiteral("Round %1 of %2 …").arg(round).arg(rounds));
        for (Method &method : methods) {
            if (!method.skipped.isEmpty())
                continue;
            const ChildResult run =
                runChild(method.argv, method.environment.empty() ? environment : method.environment,
                         method.captures);
            const QHash<QString, QString> reported = fields(run.output);
            method.seconds.push_back(method.ours ? reported.value(QStringLiteral("time")).toDouble()
                                                 : run.wallSeconds);
            method.cpuSeconds.push_back(run.cpuSeconds);
            method.peakKiB = std::max(method.peakKiB, run.peakKiB);
            if (method.captures)
                method.lastOutput = run.output;
            // A line that is absent reads as 0, so methods that do not report a stall leave the
            // maximum as it was.
            method.stallMs =
                std::max(method.stallMs, reported.value(QStringLiteral("stall")).toDouble());
            method.idleStallMs = std::max(method.idleStallMs,
                                          reported.value(QStringLiteral("idle-stall")).toDouble());
            // A failure is only reported; the run goes on and the round's figures stay in. Tools
            // whose output is not kept, gdu and ncdu, are not reported.
            if (run.exitStatus != 0 && method.captures)
                say(QStringLiteral("  %1 exited with %2").arg(method.label).arg(run.exitStatus));
        }
    }
    const QString loadAfter = loadAverage();

    // Every size the scan shows must be what du -sk reports for that path,
    // and every candidate du measures above 0 must be shown.
    const std::map<QString, qint64> reference = sizesIn(methods[0].lastOutput, "size");
    int checked = 0;
    QStringList mismatches;
    // Both ways of measuring are checked, the one call per category and the one call per
    // candidate, so `checked` counts a path once for each.
    for (std::size_t m : {std::size_t(1), std::size_t(2)}) {
        const std::map<QString, qint64> shown = sizesIn(methods[m].lastOutput, "item");
        for (const auto &[path, bytes] : shown) {
            ++checked;
            const auto known = reference.find(path);
            // The catalogue may show a path that the bench's candidate list lacks. It is then
            // measured with du on the spot, after all rounds are over, so this does not touch the
            // times.
            const qint64 du = known != reference.end() ? known->second : diskUsageBytesWithDu(path);
            if (du != bytes)
                mismatches.append(
                    QStringLiteral("%1: shown %2, du -sk %3").arg(path).arg(bytes).arg(du));
        }
        // The opposite direction catches what the scan left out. A candidate of 0 bytes, such as
        // the locked folder, may be missing without being a difference.
        for (const auto &[path, bytes] : reference) {
            if (bytes > 0 && !shown.count(path))
                mismatches.append(QStringLiteral("%1: du -sk %2, not shown").arg(path).arg(bytes));
        }
    }

    // The same for the Linux catalogue's items, against du itself. The
    // Trash shows what emptying it frees: its entries and their records, not
    // its own folders, which stay.
    const QString linuxTrash = linuxHome + QStringLiteral("/.local/share/Trash");
    // Sums du over the single entries of files and info, which leaves out the blocks of those two
    // folders and of the Trash itself. The filter includes hidden and system entries, since a
    // plain listing would pass over names with a leading dot and dangling links and the sum would
    // be too small.
    const auto trashEntriesBytesWithDu = [](const QString &trash) {
        qint64 total = 0;
        for (const QString &part : {QStringLiteral("/files"), QStringLiteral("/info")}) {
            const QDir folder(trash + part);
            for (const QString &name : folder.entryList(QDir::AllEntries | QDir::Hidden |
                                                        QDir::System | QDir::NoDotAndDotDot))
                total += diskUsageBytesWithDu(folder.filePath(name));
        }
        return total;
    };
    for (const auto &[path, bytes] : sizesIn(methods[6].lastOutput, "item")) {
        ++checked;
        const qint64 du =
            path == linuxTrash ? trashEntriesBytesWithDu(path) : diskUsageBytesWithDu(path);
        if (du != bytes)
            mismatches.append(
                QStringLiteral("%1: shown %2, du -sk %3").arg(path).arg(bytes).arg(du));
    }

    const double referenceSeconds = median(methods[0].seconds);
    say({});
    // A negative width aligns to the left. The widths here must match those of the rows below, or
    // the columns drift apart.
    say(QStringLiteral("%1 %2 %3 %4 %5 %6")
            .arg(QStringLiteral("Method"), -66)
            .arg(QStringLiteral("median s"), 9)
            .arg(QStringLiteral("min s"), 8)
            .arg(QStringLiteral("× ref"), 7)
            .arg(QStringLiteral("CPU s"), 7)
            .arg(QStringLiteral("peak MiB"), 9));
    for (const Method &method : methods) {
        if (!method.skipped.isEmpty()) {
            say(QStringLiteral("%1 (skipped: %2)").arg(method.label, -66).arg(method.skipped));
            continue;
        }
        const double seconds = median(method.seconds);
        // min_element() needs at least one value. A method that is not skipped has one per round,
        // and main() never passes fewer than one round.
        say(QStringLiteral("%1 %2 %3 %4 %5 %6")
                .arg(method.label, -66)
                .arg(seconds, 9, 'f', 3)
                .arg(*std::min_element(method.seconds.begin(), method.seconds.end()), 8, 'f', 3)
                .arg(referenceSeconds > 0 ? seconds / referenceSeconds : 0, 7, 'f', 3)
                .arg(median(method.cpuSeconds), 7, 'f', 2)
                .arg(method.peakKiB / 1024.0, 9, 'f', 1));
    }
    const QHash<QString, QString> scan = fields(methods[1].lastOutput);
    say({});
    say(QStringLiteral("(b) measured %1.").arg(scan.value(QStringLiteral("mode"))));
    say(QStringLiteral(
            "Times: (a), (b) and the bare walk from inside their process, from the first "
            "listing to the last size; gdu and ncdu whole-process wall time. Median of "
            "%1 rounds. CPU: user + system time of the process and the processes it "
            "waited for (du). Peak: largest resident size of the process (GNU time %M).")
            .arg(rounds));
    say(QStringLiteral("Load average before %1, after %2 (other work on the machine shows here).")
            .arg(loadBefore, loadAfter));

    const double scanSeconds = median(methods[1].seconds);
    // The worse of the two ways of scanning counts, so the goal holds only if neither held up the
    // interface thread.
    const double stall = std::max(methods[1].stallMs, methods[2].stallMs);
    const double idleStall = std::max(methods[1].idleStallMs, methods[2].idleStallMs);
    // Prints the verdict and nothing more: a missed goal does not by itself change the exit
    // status.
    auto goal = [](bool met, const QString &text) {
        say(QStringLiteral("  [%1] %2")
                .arg(met ? QStringLiteral("met") : QStringLiteral("MISSED"), text));
    };
    say(QStringLiteral("Goals:"));
    goal(mismatches.isEmpty(),
         QStringLiteral("every size shown equals a separate du -sk (%1 items checked, %2 "
                        "differences)")
             .arg(checked)
             .arg(mismatches.size()));
    for (const QString &mismatch : mismatches.mid(0, 10))
        say(QStringLiteral("        %1").arg(mismatch));
    goal(scanSeconds <= 0.5 * referenceSeconds,
         QStringLiteral("scan ≤ 0.5 × reference: %1")
             .arg(scanSeconds / referenceSeconds, 0, 'f', 3));
    // gdu and ncdu. One that is not installed gets no goal line at all, neither met nor missed.
    // The name shown is the last part of the program's path.
    for (std::size_t m : {std::size_t(3), std::size_t(4)}) {
        if (methods[m].skipped.isEmpty())
            goal(scanSeconds < median(methods[m].seconds),
                 QStringLiteral("scan ahead of %1: %2 s against %3 s")
                     .arg(methods[m].argv.value(0).section(QLatin1Char('/'), -1))
                     .arg(scanSeconds, 0, 'f', 3)
                     .arg(median(methods[m].seconds), 0, 'f', 3));
    }
    // The bare walk covers the whole home while the scan covers its candidates. With a walk of 1.0
    // s the scan may take up to 1.3 s.
    const double floor = median(methods[5].seconds);
    goal(scanSeconds <= 1.3 * floor,
         QStringLiteral("scan ≤ 1.3 × bare walk: %1").arg(scanSeconds / floor, 0, 'f', 3));
    const double linuxSeconds = median(methods[6].seconds);
    const double linuxFloor = median(methods[7].seconds);
    goal(linuxSeconds <= 1.3 * linuxFloor,
         QStringLiteral("Linux catalogue's scan ≤ 1.3 × bare walk of the Linux home: %1 (%2 s "
                        "against %3 s)")
             .arg(linuxSeconds / linuxFloor, 0, 'f', 3)
             .arg(linuxSeconds, 0, 'f', 3)
             .arg(linuxFloor, 0, 'f', 3));
    // The peak is in KiB, so the limit is 65536; exactly 64 MiB already misses it.
    goal(methods[1].peakKiB < 64 * 1024,
         QStringLiteral("scan's peak memory < 64 MiB: %1 MiB (whole process)")
             .arg(methods[1].peakKiB / 1024.0, 0, 'f', 1));
    goal(stall <= 50,
         QStringLiteral("interface thread never stalls > 50 ms during the scan: longest gap "
                        "between 1 ms timer ticks %1 ms")
             .arg(stall, 0, 'f', 1));
    say(QStringLiteral("        (with nothing running, the same timer's longest gap was %1 ms: "
                       "what the machine's load alone costs)")
            .arg(idleStall, 0, 'f', 1));

    // The command line: the Linux catalogue's scan of the Linux home, printed
    // as JSON, in a process of its own; its whole run against the in-process
    // scan's time.
    const Method &command = methods[9];
    bool commandMatches = false;
    if (command.skipped.isEmpty()) {
        const std::map<QString, qint64> inProcess = sizesIn(methods[6].lastOutput, "item");
        std::map<QString, qint64> printed;
        const QJsonObject document = QJsonDocument::fromJson(command.lastOutput).object();
        for (const QJsonValue &category : document[QStringLiteral("categories")].toArray()) {
            for (const QJsonValue &item : category[QStringLiteral("items")].toArray()) {
                // What the system's own folders hold is not the home's.
                const QString path = item[QStringLiteral("path")].toString();
                // The slash at the end keeps out a sibling folder whose name merely begins like
                // the Linux home's. Items without a path have nothing to compare and are passed
                // over, as timedScan() does when printing.
                if (item.toObject().contains(QStringLiteral("path")) &&
                    path.startsWith(linuxHome + QLatin1Char('/')))
                    printed[path] = item[QStringLiteral("size_bytes")].toInteger();
            }
        }
        // Comparing the maps demands the same paths with the same sizes on both sides. Output that
        // is not valid JSON yields an empty map, which counts as a failure and not as agreement.
        commandMatches = !printed.empty() && printed == inProcess;
        goal(commandMatches,
             QStringLiteral("sweepwell scan --json prints the in-process scan's sizes (%1 items, "
                            "%2 in the scan)")
                 .arg(printed.size())
                 .arg(inProcess.size()));
        // The time is held against method 8 and not 6, whose sizes were used above: like the
        // command, method 8 uses this system's tools and folders, whose cost would otherwise
        // appear only on one side.
        const double linuxScanSeconds = median(methods[8].seconds);
        const double ratio = median(command.seconds) / linuxScanSeconds;
        goal(ratio <= 1.1, QStringLiteral("sweepwell scan --json ≤ 1.1 × in-process scan: %1 "
                                          "(%2 s whole process against %3 s)")
                               .arg(ratio, 0, 'f', 3)
                               .arg(median(command.seconds), 0, 'f', 3)
                               .arg(linuxScanSeconds, 0, 'f', 3));
    }
    // Only correctness decides the status: no size differs from du, and the command's sizes agree
    // or the command was not built.
    return mismatches.isEmpty() && (commandMatches || !command.skipped.isEmpty()) ? 0 : 2;
}

} // namespace

// One executable in two roles: without "--child" it is the driver, with it a single measurement
// that the driver started. The child modes are handled first, so their arguments never reach the
// option parser below. An unknown mode and a bad option both return 64.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // Read through value(), which gives an empty string for a position that does not exist, so a
    // missing argument needs no check of its own.
    const QStringList arguments = QCoreApplication::arguments();

    if (arguments.value(1) == QLatin1String("--child")) {
        const QString mode = arguments.value(2);
        if (mode == QLatin1String("reference"))
            return referenceChild(arguments.value(3), arguments.value(4));
        if (mode == QLatin1String("scan"))
            return scanChild(arguments.value(3), arguments.value(4), false);
        if (mode == QLatin1String("scan-one-by-one"))
            return scanChild(arguments.value(3), arguments.value(4), true);
        if (mode == QLatin1String("scan-linux"))
            return linuxScanChild(arguments.value(3));
        if (mode == QLatin1String("scan-system"))
            return systemScanChild();
        if (mode == QLatin1String("bare")) {
            // The walk keeps every queued folder open.
            struct rlimit files {};
            ::getrlimit(RLIMIT_NOFILE, &files);
            // A process may raise its soft limit up to the hard one without privileges. It must
            // happen before the walk starts, and it affects this child alone.
            files.rlim_cur = files.rlim_max;
            ::setrlimit(RLIMIT_NOFILE, &files);
            // The driver passes no thread count, so toInt() gives 0 and the default applies: one
            // thread per core, but at least two, even on a single core.
            const int threads = arguments.value(4).toInt();
            return bareChild(arguments.value(3),
                             threads > 0 ? threads : std::max(2, QThread::idealThreadCount()));
        }
        return 64;
    }

    QString base = QStringLiteral("/tmp/sweepwell-bench-home");
    int rounds = 5;
    bool regenerate = false;
    // An option that needs a value consumes the next argument with ++i. As the last argument it
    // matches no branch and ends in the usage text. A round count that is not a number, or is
    // below 1, becomes 1.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--base") && i + 1 < arguments.size())
            base = arguments.at(++i);
        else if (arguments.at(i) == QLatin1String("--rounds") && i + 1 < arguments.size())
            rounds = std::max(1, arguments.at(++i).toInt());
        else if (arguments.at(i) == QLatin1String("--regenerate"))
            regenerate = true;
        else {
            say(QStringLiteral("usage: sweepwell_bench [--base DIR] [--rounds N] [--regenerate]"));
            return 64;
        }
    }
    return driver(QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath(), base,
                  rounds, regenerate);
}

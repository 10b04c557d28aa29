/*
 * Checks the scanners that get their results from command-line tools: Time Machine snapshots,
 * unavailable simulators, the search for simctl and the simulator runtimes. Each test installs
 * fake tools with fixed output and exit status through ScopedTools, calls the ScanHelpers
 * function, and compares the described items with hand-built ones. Many also check the arguments
 * the fakes recorded, so a change to a command line fails here too. The fakes and the scope must
 * stay alive until the scan has returned and the calls have been read.
 */
#include "core/scan/ScanHelpers.h"
#include "platform/FileSystem.h"

#include "ScanTestSupport.h"
#include "support/FakeTool.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

#include <gtest/gtest.h>

#include <optional>

using namespace ScanTestSupport;

namespace {

// The date appears three times, in the id, the label and the action, so a wrongly parsed date
// shows in all of them. A snapshot has no path and is listed with size 0.
CleanupItem snapshot(const QString &date) {
    return {QStringLiteral("snapshot-") + date,
            QStringLiteral("Snapshot from ") + date,
            std::nullopt,
            0,
            CleanupActions::TmutilSnapshot{date},
            true};
}

// The identifier is both the item's id and the argument of its delete action. A runtime that
// cannot be removed keeps that action and differs in the last flag.
CleanupItem runtime(const QString &identifier, const QString &label, const QString &mountPath,
                    qint64 size, bool deletable) {
    return {identifier, label, mountPath, size, CleanupActions::SimctlDeleteRuntime{identifier},
            deletable};
}

// What a tool run does in a table of cases.
struct ToolRun {
    QString out;
    int status = 0;
    // When set, the output and status are ignored and the tool cannot be started at all.
    bool missing = false;
};

// Printing tools also write to stderr, so a scanner that mixed stderr into the output it parses
// would be noticed in the tests that use this helper.
QString addTool(FakeTools &fakes, const QString &name, const ToolRun &run) {
    if (run.missing)
        return fakes.missing(name);
    return fakes.addPrinting(name, run.out, run.status, QStringLiteral("noise on stderr\n"));
}

// The two counts match the device listing fixture: two devices for the iOS runtime and one for the
// watchOS runtime. Tests with another device listing expect the unused text instead.
const QString usedByTwo = QStringLiteral(" — used by 2 simulator device(s) you've created");
const QString usedByOne = QStringLiteral(" — used by 1 simulator device(s) you've created");
const QString unused = QStringLiteral(" — installed, but no simulator devices use it right now");
// Follows the usage suffix and is expected on the runtime that is not deletable.
const QString notRemovable = QStringLiteral(" (Xcode reports this one can't be removed right now)");

// The items the runtime fixture gives, with the given device-count suffixes
// for its iOS and watchOS runtimes. Largest first.
QList<CleanupItem> fixtureRuntimes(const QString &iosUsage, const QString &watchUsage) {
    const QString volumes = QStringLiteral("/Library/Developer/CoreSimulator/Volumes/");
    return {
        runtime(QStringLiteral("6C0A3B1E-0000-4000-8000-00000000000A"),
                QStringLiteral("iOS 17.4") + iosUsage, volumes + QStringLiteral("iOS_21E213"),
                7351634573, true),
        // No "_" in the mount folder's name and no version; a size with a
        // fraction is cut to whole bytes.
        runtime(QStringLiteral("8E2C5D3A-0000-4000-8000-00000000000C"),
                QStringLiteral("xrOS ") + unused, volumes + QStringLiteral("xrOS"), 5120000000,
                true),
        runtime(QStringLiteral("7D1B4C2F-0000-4000-8000-00000000000B"),
                QStringLiteral("watchOS 10.4") + watchUsage + notRemovable,
                volumes + QStringLiteral("watchOS_21T213"), 3845198123, false),
    };
}

// A simulator-control tool that answers the device and runtime listings
// with the given runs, found through xcrun.
struct FakeXcode {
    // Members are destroyed in reverse order, so the tool scope ends before the fakes it points to
    // are gone.
    FakeTools fakes;
    QString simctl;
    // Optional because the scope can be opened only once the constructor body has built the set of
    // tools.
    std::optional<ScopedTools> tools;

    FakeXcode(const ToolRun &devices, const ToolRun &runtimes) {
        const QString devicesTool = addTool(fakes, QStringLiteral("devices"), devices);
        const QString runtimesTool = addTool(fakes, QStringLiteral("runtimes"), runtimes);
        // The first argument picks the listing: "list" runs the devices tool and "runtime" the
        // runtimes tool. With exec, the chosen tool's output and exit status become those of
        // simctl. A different first argument ends with status 64 and prints nothing.
        simctl = fakes.add(QStringLiteral("simctl"),
                           QStringLiteral("case \"$1\" in\nlist) exec '%1';;\n"
                                          "runtime) exec '%2';;\nesac\nexit 64")
                               .arg(devicesTool, runtimesTool));
        SystemTools systemTools;
        // Answers with the path of the fake simctl, newline included, as the lookup expects. With
        // mdfind missing, xcrun is the one way to find it.
        systemTools.xcrun = fakes.addPrinting(QStringLiteral("xcrun"), simctl + QLatin1Char('\n'));
        systemTools.mdfind = fakes.missing(QStringLiteral("mdfind"));
        tools.emplace(systemTools);
    }
};

// The "missing" flag keeps its default, so a run made here can always be started, even with a
// failing status.
ToolRun fileOutput(const char *fixtureName, int status = 0) {
    return {QString::fromUtf8(fixture(QLatin1String(fixtureName))), status};
}

} // namespace

TEST(TimeMachineSnapshots, OneItemPerDatedSnapshotLineInOutputOrder) {
    struct Case {
        const char *what;
        ToolRun run;
        QStringList dates;
    };
    // White space around a line is ignored, but the rest must begin with the Time Machine prefix:
    // the line starting with "Snapshot " is rejected. The date needs its full digits, so
    // 2024-3-5-143000 and 2024-03-05-1430 are dropped while 2024-03-05-143000 is kept. Output
    // order is preserved, not sorted. With exit status 1, even a well-formed line gives no item.
    const Case cases[] = {
        {"heading and two snapshots, the second older",
         fileOutput("tmutil-listlocalsnapshots.txt"),
         {QStringLiteral("2024-03-05-143000"), QStringLiteral("2024-03-04-091500")}},
        {"leading spaces and tabs, carriage returns",
         {QStringLiteral("Snapshots for volume group containing disk /:\n"
                         "   com.apple.TimeMachine.2024-01-02-030405.local\r\n"
                         "\t com.apple.TimeMachine.2024-01-01-000000.local\t\n")},
         {QStringLiteral("2024-01-02-030405"), QStringLiteral("2024-01-01-000000")}},
        {"names without a date of the required form",
         {QStringLiteral("com.apple.TimeMachine.local\n"
                         "com.apple.TimeMachine.2024-3-5-143000.local\n"
                         "com.apple.TimeMachine.2024-03-05-1430.local\n"
                         "com.apple.TimeMachine.2024-03-05-143000.local\n")},
         {QStringLiteral("2024-03-05-143000")}},
        {"dated lines that are not Time Machine snapshots",
         {QStringLiteral("Snapshot com.apple.TimeMachine.2024-03-05-143000.local\n"
                         "com.apple.other.2024-03-05-143000\n")},
         {}},
        {"no snapshots", {QStringLiteral("Snapshots for disk /:\n")}, {}},
        {"empty output", {QString()}, {}},
        {"snapshots listed, but the tool failed",
         {QStringLiteral("com.apple.TimeMachine.2024-03-05-143000.local\n"), 1},
         {}},
        {"the tool cannot be started", {QString(), 0, true}, {}},
    };
    for (const Case &c : cases) {
        FakeTools fakes;
        SystemTools tools;
        tools.tmutil = addTool(fakes, QStringLiteral("tmutil"), c.run);
        ScopedTools scoped(tools);
        QList<CleanupItem> expected;
        for (const QString &date : c.dates)
            expected.append(snapshot(date));
        EXPECT_EQ(describe(ScanHelpers::timeMachineSnapshots()), describe(expected)) << c.what;
        // A tool that cannot be started records no calls. For the others exactly one call is
        // expected, listing the snapshots of "/".
        if (!c.run.missing) {
            EXPECT_EQ(
                fakes.calls(QStringLiteral("tmutil")),
                (QList<QStringList>{{QStringLiteral("listlocalsnapshots"), QStringLiteral("/")}}))
                << c.what;
        }
    }
}

TEST(UnavailableSimulators, OneItemCountingEveryUnavailableDevice) {
    struct Case {
        const char *what;
        ToolRun run;
        int count;
    };
    // In the second case the two lines that mention unavailability differ in case, indentation and
    // what follows the word, and together count as 1, so loosening the match would change the
    // result. Status 72 discards a line that would otherwise count.
    const Case cases[] = {
        {"three unavailable devices", fileOutput("simctl-list-devices-unavailable.txt"), 3},
        {"one, without trimming",
         {QStringLiteral("== Devices ==\n(unavailable\n  iPhone X (Unavailable, gone)\n")},
         1},
        {"none unavailable", {QStringLiteral("== Devices ==\n-- iOS 17.4 --\n")}, 0},
        {"empty output", {QString()}, 0},
        {"devices listed, but the tool failed",
         {QStringLiteral("    iPhone 8 (X) (Shutdown) (unavailable, gone)\n"), 72},
         0},
        {"the tool cannot be started", {QString(), 0, true}, 0},
    };
    for (const Case &c : cases) {
        FakeTools fakes;
        SystemTools tools;
        tools.xcrun = addTool(fakes, QStringLiteral("xcrun"), c.run);
        ScopedTools scoped(tools);
        QList<CleanupItem> expected;
        // A count of zero gives no item at all, not an item saying "0 unavailable". Otherwise a
        // single item stands for all the devices, with no path and size 0.
        if (c.count > 0)
            expected.append(
                {QStringLiteral("simctl-unavailable"),
                 QString::number(c.count) + QStringLiteral(" unavailable simulator device(s)"),
                 std::nullopt, 0, CleanupActions::SimctlDeleteUnavailable{}, true});
        EXPECT_EQ(describe(ScanHelpers::unavailableSimulators()), describe(expected)) << c.what;
        if (!c.run.missing) {
            // This scan runs simctl as a subcommand of xcrun, with no path lookup beforehand.
            EXPECT_EQ(
                fakes.calls(QStringLiteral("xcrun")),
                (QList<QStringList>{{QStringLiteral("simctl"), QStringLiteral("list"),
                                     QStringLiteral("devices"), QStringLiteral("unavailable")}}))
                << c.what;
        }
    }
}

TEST(ResolveSimctlPath, AsksXcrunFirstThenSearchesForXcode) {
    TempHome home;
    TreeBuilder tree(home.path());
    // Lies outside the Applications folder used for the search results, so the expected path shows
    // which of the two tools supplied the answer.
    const QString xcrunFound = tree.file(QStringLiteral("Xcode-beta.app/usr/bin/simctl"), 10);
    const QString second = tree.path(QStringLiteral("Applications/Xcode 15.app"));
    const QString secondSimctl = tree.file(
        QStringLiteral("Applications/Xcode 15.app/Contents/Developer/usr/bin/simctl"), 10);
    // An application folder without simctl inside. The search must pass over it and go on to the
    // next result.
    const QString first = tree.dir(QStringLiteral("Applications/Xcode-old.app"));
    // Only the path is built and no file is created, so an answer from xcrun that names it must be
    // rejected.
    const QString missing = tree.path(QStringLiteral("nothing-here/simctl"));

    struct Case {
        const char *what;
        ToolRun xcrun;
        std::optional<ToolRun> mdfind; // none: the search must not run
        // Without a value, no simctl may be found.
        std::optional<QString> expected;
    };
    // The usual search result: first the folder without the tool, then the one that has it, then
    // an empty line. Walking the lines in order gives the second folder plus
    // Contents/Developer/usr/bin/simctl.
    const ToolRun search{first + QLatin1Char('\n') + second + QStringLiteral("\n\n")};
    // The answer from xcrun is trimmed, but search lines are not: the leading space in " " +
    // second makes a path that does not exist, so nothing is found. A failing status makes the
    // output of either tool worthless, even when it holds a correct path. The search runs in each
    // case where xcrun gives no usable path.
    const Case cases[] = {
        {"xcrun finds it, with white space around",
         {QStringLiteral(" \t") + xcrunFound + QStringLiteral(" \r\n")},
         std::nullopt,
         xcrunFound},
        {"xcrun names a path that does not exist",
         {missing + QLatin1Char('\n')},
         search,
         secondSimctl},
        {"xcrun fails although it prints a path", {xcrunFound, 1}, search, secondSimctl},
        {"xcrun prints nothing", {QString()}, search, secondSimctl},
        {"xcrun cannot be started", {QString(), 0, true}, search, secondSimctl},
        {"search lines are used untrimmed",
         {QString(), 1},
         ToolRun{QStringLiteral(" ") + second + QStringLiteral("\n")},
         std::nullopt},
        {"search fails", {QString(), 1}, ToolRun{second + QLatin1Char('\n'), 1}, std::nullopt},
        {"search cannot be started", {QString(), 1}, ToolRun{QString(), 0, true}, std::nullopt},
        {"search finds no Xcode with the tool",
         {QString(), 1},
         ToolRun{first + QLatin1Char('\n')},
         std::nullopt},
    };
    for (const Case &c : cases) {
        FakeTools fakes;
        SystemTools tools;
        tools.xcrun = addTool(fakes, QStringLiteral("xcrun"), c.xcrun);
        // When the search must not run, a working tool with empty output is still installed, so
        // that an unwanted call would be recorded and caught below.
        tools.mdfind = addTool(fakes, QStringLiteral("mdfind"), c.mdfind.value_or(ToolRun{}));
        ScopedTools scoped(tools);
        EXPECT_EQ(ScanHelpers::resolveSimctlPath(), c.expected) << c.what;
        if (!c.xcrun.missing) {
            EXPECT_EQ(fakes.calls(QStringLiteral("xcrun")),
                      (QList<QStringList>{{QStringLiteral("--find"), QStringLiteral("simctl")}}))
                << c.what;
        }
        // The whole query is one argument, spaces and quotes included, and the search runs once.
        const QList<QStringList> expectedSearch{
            {QStringLiteral("kMDItemCFBundleIdentifier == 'com.apple.dt.Xcode'")}};
        if (!c.mdfind) {
            EXPECT_TRUE(fakes.calls(QStringLiteral("mdfind")).isEmpty()) << c.what;
        } else if (!c.mdfind->missing) {
            EXPECT_EQ(fakes.calls(QStringLiteral("mdfind")), expectedSearch) << c.what;
        }
    }
}

// The full route: xcrun gives the path of simctl, which is then called twice, first for the
// devices and then for the runtimes. The call order is part of the expectation.
TEST(SimulatorRuntimes, ListedFromTheToolWithTheirDeviceCounts) {
    FakeXcode xcode(fileOutput("simctl-list-devices.json"), fileOutput("simctl-runtime-list.json"));
    EXPECT_EQ(describe(ScanHelpers::simulatorPlatformRuntimeVolumes()),
              describe(fixtureRuntimes(usedByTwo, usedByOne)));
    EXPECT_EQ(xcode.fakes.calls(QStringLiteral("simctl")),
              (QList<QStringList>{
                  {QStringLiteral("list"), QStringLiteral("devices"), QStringLiteral("-j")},
                  {QStringLiteral("runtime"), QStringLiteral("list"), QStringLiteral("-j")}}));
}

// Unlike the snapshot and unavailable-device scans, this one parses whatever was printed. Statuses
// 1 and 2 come with complete listings, and the result equals that of the successful run.
TEST(SimulatorRuntimes, ExitStatusesAreNotExamined) {
    FakeXcode xcode(fileOutput("simctl-list-devices.json", 1),
                    fileOutput("simctl-runtime-list.json", 2));
    EXPECT_EQ(describe(ScanHelpers::simulatorPlatformRuntimeVolumes()),
              describe(fixtureRuntimes(usedByTwo, usedByOne)));
}

// A device listing of the wrong shape costs the counts but not the runtimes, which are still
// listed as unused. It is rejected as a whole: in the case with [{}, {}] for iOS and [1] for
// watchOS, the two valid iOS devices are not counted either, because one entry elsewhere is not an
// object.
TEST(SimulatorRuntimes, AnyOtherDeviceListingLeavesEveryRuntimeUnused) {
    const char *listings[] = {
        "",
        "xcrun: error: unable to find utility \"simctl\"\n",
        "{\"devices\": ",
        "[]",
        "{}",
        "{\"devices\": []}",
        "{\"devices\": {\"com.apple.CoreSimulator.SimRuntime.iOS-17-4\": {}}}",
        "{\"devices\": {\"com.apple.CoreSimulator.SimRuntime.iOS-17-4\": [{}, {}],"
        " \"com.apple.CoreSimulator.SimRuntime.watchOS-10-4\": [1]}}",
        "{\"devices\": {\"com.apple.CoreSimulator.SimRuntime.iOS-17-4\": [{}, \"x\"]}}",
    };
    for (const char *listing : listings) {
        FakeXcode xcode({QString::fromUtf8(listing)}, fileOutput("simctl-runtime-list.json"));
        EXPECT_EQ(describe(ScanHelpers::simulatorPlatformRuntimeVolumes()),
                  describe(fixtureRuntimes(unused, unused)))
            << listing;
    }
}

// Here one bad entry spoils everything: the valid runtime "A" is dropped when "B" is an array or
// null. An entry that is an object but lacks a member is treated differently, as the next test
// shows.
TEST(SimulatorRuntimes, AnyOtherRuntimeListingGivesNothing) {
    const char *listings[] = {
        "",
        "No runtimes installed.\n",
        "{\"A\": {\"identifier\": \"A\"",
        "[{\"identifier\": \"A\", \"mountPath\": \"/V/iOS_1\", \"sizeBytes\": 1,"
        " \"deletable\": true}]",
        "{\"A\": {\"identifier\": \"A\", \"mountPath\": \"/V/iOS_1\", \"sizeBytes\": 1,"
        " \"deletable\": true}, \"B\": [] }",
        "{\"A\": {\"identifier\": \"A\", \"mountPath\": \"/V/iOS_1\", \"sizeBytes\": 1,"
        " \"deletable\": true}, \"B\": null }",
        "{}",
    };
    for (const char *listing : listings) {
        FakeXcode xcode(fileOutput("simctl-list-devices.json"), {QString::fromUtf8(listing)});
        EXPECT_TRUE(ScanHelpers::simulatorPlatformRuntimeVolumes().isEmpty()) << listing;
    }
}

TEST(SimulatorRuntimes, EachRuntimeNeedsItsFourMembersWithTheirTypes) {
    const QString valid = QStringLiteral(
        "\"identifier\": \"ID\", \"mountPath\": \"/V/iOS_21E213\", \"sizeBytes\": 100,"
        " \"deletable\": true");
    struct Case {
        QString members;
        bool listed;
    };
    // For each of the four members, one case leaves it out and, except in the first row, another
    // gives a wrong type or null. A deletable value of 1 is not taken for true.
    const Case cases[] = {
        {valid, true},
        {QStringLiteral("\"mountPath\": \"/V/iOS_1\", \"sizeBytes\": 100, \"deletable\": true"),
         false},
        {QStringLiteral("\"identifier\": 7, \"mountPath\": \"/V/iOS_1\", \"sizeBytes\": 100,"
                        " \"deletable\": true"),
         false},
        {QStringLiteral("\"identifier\": \"ID\", \"sizeBytes\": 100, \"deletable\": true"), false},
        {QStringLiteral("\"identifier\": \"ID\", \"mountPath\": [\"/V\"], \"sizeBytes\": 100,"
                        " \"deletable\": true"),
         false},
        {QStringLiteral("\"identifier\": \"ID\", \"mountPath\": \"/V/iOS_1\", \"deletable\": true"),
         false},
        {QStringLiteral("\"identifier\": \"ID\", \"mountPath\": \"/V/iOS_1\", \"sizeBytes\": null,"
                        " \"deletable\": true"),
         false},
        {QStringLiteral("\"identifier\": \"ID\", \"mountPath\": \"/V/iOS_1\", \"sizeBytes\": 100"),
         false},
        {QStringLiteral("\"identifier\": \"ID\", \"mountPath\": \"/V/iOS_1\", \"sizeBytes\": 100,"
                        " \"deletable\": 1"),
         false},
    };
    for (const Case &c : cases) {
        // The device listing is empty, so the expected labels carry the unused suffix. "R" holds
        // the members under test, while "S" is always valid and must be listed in every case: an
        // incomplete object loses its own entry and no other.
        FakeXcode xcode({QString()}, {QStringLiteral("{\"R\": {") + c.members +
                                      QStringLiteral("}, \"S\": {\"identifier\": \"other\","
                                                     " \"mountPath\": \"/V/tvOS_2\","
                                                     " \"sizeBytes\": 50, \"deletable\": true}}")});
        QList<CleanupItem> expected;
        // If "R" is accepted, it comes first, because its 100 bytes exceed the 50 of "S". Its name
        // is the part of "iOS_21E213" before the underscore, and without a version the label keeps
        // the space after it.
        if (c.listed)
            expected.append(runtime(QStringLiteral("ID"), QStringLiteral("iOS ") + unused,
                                    QStringLiteral("/V/iOS_21E213"), 100, true));
        expected.append(runtime(QStringLiteral("other"), QStringLiteral("tvOS ") + unused,
                                QStringLiteral("/V/tvOS_2"), 50, true));
        EXPECT_EQ(describe(ScanHelpers::simulatorPlatformRuntimeVolumes()), describe(expected))
            << c.members.toStdString();
    }
}

TEST(SimulatorRuntimes, NamesVersionsAndSizes) {
    struct Case {
        QString mountPath;
        QString extra;
        QString sizeBytes;
        QString label;
        qint64 size;
    };
    // The name is what comes before the first underscore in the last path part:
    // "visionOS__21N301_x" gives "visionOS". With nothing but underscores, the whole mount path is
    // used, and an empty path gives an empty name. A version or runtimeIdentifier that is not a
    // string is ignored without losing the runtime. Sizes are cut to whole bytes, 1.9 to 1, and
    // 1e30, too large for qint64, becomes its maximum.
    const Case cases[] = {
        {QStringLiteral("/V/iOS_21E213"), QStringLiteral(", \"version\": \"17.4\""),
         QStringLiteral("7351634573"), QStringLiteral("iOS 17.4"), 7351634573},
        {QStringLiteral("/V/visionOS__21N301_x"), QString(), QStringLiteral("1.9"),
         QStringLiteral("visionOS "), 1},
        {QStringLiteral("/V/___"), QStringLiteral(", \"version\": 17"), QStringLiteral("10"),
         QStringLiteral("/V/___ "), 10},
        {QStringLiteral(""), QString(), QStringLiteral("1152921504606846976"), QStringLiteral(" "),
         1152921504606846976},
        {QStringLiteral("/V/iOS_1"), QStringLiteral(", \"runtimeIdentifier\": 5"),
         QStringLiteral("1e30"), QStringLiteral("iOS "), std::numeric_limits<qint64>::max()},
    };
    for (const Case &c : cases) {
        // The size goes in without quotes, so that "1.9" and "1e30" are read as JSON numbers. The
        // extra text brings its own leading comma and may be empty.
        FakeXcode xcode({QString()},
                        {QStringLiteral("{\"R\": {\"identifier\": \"ID\", \"mountPath\": \"") +
                         c.mountPath + QStringLiteral("\", \"sizeBytes\": ") + c.sizeBytes +
                         QStringLiteral(", \"deletable\": true") + c.extra + QStringLiteral("}}")});
        EXPECT_EQ(describe(ScanHelpers::simulatorPlatformRuntimeVolumes()),
                  describe(QList<CleanupItem>{
                      runtime(QStringLiteral("ID"), c.label + unused, c.mountPath, c.size, true)}))
            << c.mountPath.toStdString();
    }
}

// With no simctl to be found, the scan falls back to the subfolders of the volumes folder. They
// are shown with their sizes but cannot be removed.
TEST(SimulatorRuntimes, WithoutXcodeTheVolumeFoldersAreOnlyShown) {
    FakeTools fakes;
    TempHome home;
    TreeBuilder tree(home / QStringLiteral("Volumes"));
    tree.file(QStringLiteral("iOS_21E213/Library/Developer/big"), 60000);
    tree.file(QStringLiteral("watchOS_21T213/Library/Developer/small"), 9000);
    tree.dir(QStringLiteral("unmounted"));
    // Not valid UTF-8, so this name must not appear in the result.
    writeRawNamedFile(tree.path({}), QByteArray("bad\xfe", 4), 9000);
    SystemTools tools;
    // Both ways of finding simctl come to nothing: xcrun fails, and the search succeeds without a
    // result.
    tools.xcrun = fakes.addPrinting(QStringLiteral("xcrun"), QString(), 1);
    tools.mdfind = fakes.addPrinting(QStringLiteral("mdfind"), QString());
    ScopedTools scoped(tools);
    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "an unmeasurable folder needs enforced permissions";
    // Keeps "unmounted" measuring as zero for as long as this object lives, which covers the scans
    // below. It is missing from the expected items because a folder without a measurable size is
    // left out.
    MeasuresZero zero({tree.path(QStringLiteral("unmounted"))});

    QList<CleanupItem> expected;
    // The expected sizes are measured with duBytes on the finished folders, not taken from the
    // 60000 and 9000 bytes written. The final false marks the items as not deletable, although
    // they carry a Trash action.
    for (const QString &name : {QStringLiteral("iOS_21E213"), QStringLiteral("watchOS_21T213")})
        expected.append(pathItem(tree.path(name),
                                 name + QStringLiteral(" — no Xcode found on this Mac to safely "
                                                       "remove it"),
                                 duBytes(tree.path(name)), CleanupActions::Trash{}, false));
    EXPECT_EQ(describe(ScanHelpers::simulatorPlatformRuntimeVolumes(tree.path({}))),
              describe(expected));
    // A volumes folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(
        ScanHelpers::simulatorPlatformRuntimeVolumes(home / QStringLiteral("missing")).isEmpty());
    EXPECT_TRUE(fakes.calls(QStringLiteral("simctl")).isEmpty());
}

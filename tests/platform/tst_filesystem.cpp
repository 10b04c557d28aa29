/*
 * Checks folder listing, path joining and the du-based size measurement on small trees that each
 * test builds under its own temporary home. The measurement is approached in layers: first the
 * parsing of du's output alone, then a scripted du that prints a total but exits with 1, then a
 * real run. The figure of that real run must equal both an independently started du and the
 * in-program walk, so an error in one of them shows up as a disagreement.
 */
#include "platform/diskusage/DiskUsage.h"
#include "platform/diskusage/DuTool.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"

#include "support/FakeTool.h"
#include "support/TempHome.h"
#include "support/ToolScope.h"
#include "support/TreeBuilder.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Takes the text before the first tab, such as "84" from "84\t/path". If du prints nothing the
// text is empty and converts to 0, which the caller's check for a figure above 0 turns into a
// failure.
QString realDuKilobytes(const QString &path) {
    QProcess du;
    du.start(QStringLiteral("/usr/bin/du"), {QStringLiteral("-sk"), path});
    du.waitForFinished();
    return QString::fromUtf8(du.readAllStandardOutput()).section(QLatin1Char('\t'), 0, 0);
}

} // namespace

TEST(ImmediateChildren, MissingFileAndUnreadableFoldersGiveNothing) {
    TempHome home;
    TreeBuilder tree(home.path());
    tree.file(QStringLiteral("plain"), 10);
    tree.file(QStringLiteral("locked/inside"), 10);
    EXPECT_TRUE(immediateChildren(home / QStringLiteral("nope")).isEmpty());
    EXPECT_TRUE(immediateChildren(home / QStringLiteral("plain")).isEmpty());
    // The skip stands after the missing-path and plain-file checks, so those two still run for a
    // process that can override permissions.
    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "running with the capability to override permissions";
    tree.makeUnreadable(QStringLiteral("locked"));
    EXPECT_TRUE(immediateChildren(home / QStringLiteral("locked")).isEmpty());
    tree.restoreAccess(QStringLiteral("locked"));
}

TEST(ImmediateChildren, ListsHiddenEntriesAndDropsDsStore) {
    TempHome home;
    TreeBuilder tree(home / QStringLiteral("f"));
    tree.file(QStringLiteral(".DS_Store"), 1);
    // A folder that holds nothing but .DS_Store counts as having no children.
    EXPECT_TRUE(immediateChildren(tree.path({})).isEmpty());

    tree.file(QStringLiteral(".hidden"), 1);
    tree.dir(QStringLiteral("odd name 'with' \"quotes\""));
    QStringList found = immediateChildren(tree.path({}) + QStringLiteral("/"));
    // Sorting makes the comparison independent of the listing order; the dot of ".hidden" sorts
    // before the "o" of the other name.
    found.sort();
    EXPECT_EQ(found, (QStringList{tree.path(QStringLiteral(".hidden")),
                                  tree.path(QStringLiteral("odd name 'with' \"quotes\""))}))
        << "exactly one separator even when the folder ends with one";
}

TEST(JoinPath, PutsExactlyOneSeparator) {
    EXPECT_EQ(joinPath(QStringLiteral("/a"), QStringLiteral("b")), QStringLiteral("/a/b"));
    EXPECT_EQ(joinPath(QStringLiteral("/a//"), QStringLiteral("b")), QStringLiteral("/a/b"));
    // The root is the case where the trailing separator is the whole path and still has to appear
    // in the result.
    EXPECT_EQ(joinPath(QStringLiteral("/"), QStringLiteral("b")), QStringLiteral("/b"));
    EXPECT_EQ(lastPathComponent(QStringLiteral("/a/b c/")), QStringLiteral("b c"));
}

TEST(DuParsing, ReadsTheFirstFieldAsKilobytes) {
    // Leading tabs and blanks are skipped, so "  12" gives 12 * 1024 = 12288. Whatever is not a
    // whole number that fits in 64 bits gives 0, as the twenty nines do.
    const struct {
        const char *output;
        qint64 bytes;
    } cases[] = {
        {"8\t/some/path\n", 8192},
        {"0\t/some/path\n", 0},
        {"  12\t/p\n", 12288},
        {"+3\t/p\n", 3072},
        {"12 /p with space\n", 0}, // without a tab the whole line is the first field
        {"\t\t5\t/p", 5120},
        {"12\n", 0}, // no tab: the space split leaves the line break in the piece
        {"", 0},
        {"abc\t/p\n", 0},
        {"1.5\t/p\n", 0},
        {"99999999999999999999\t/p\n", 0},
        {"-\t/p\n", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseDuKilobytes(QString::fromUtf8(c.output)), c.bytes) << c.output;
}

TEST(DiskUsageWithDu, NonZeroStatusAndMissingPathsMeasureZero) {
    TempHome home;
    TreeBuilder tree(home.path());
    const QString file = tree.file(QStringLiteral("f"), 5000);
    FakeTools fakes;
    SystemTools tools;
    // The printed 8 would measure 8192 if the exit status were ignored.
    tools.du = fakes.addPrinting(QStringLiteral("du"), QStringLiteral("8\t%1\n").arg(file), 1,
                                 QStringLiteral("du: cannot read directory\n"));
    ToolScope scope(tools);

    EXPECT_EQ(diskUsageBytesWithDu(file), 0) << "status 1 with a printed total measures 0";
    EXPECT_EQ(fakes.calls(QStringLiteral("du")),
              (QList<QStringList>{{QStringLiteral("-sk"), file}}));

    EXPECT_EQ(diskUsageBytesWithDu(home / QStringLiteral("nothing")), 0);
    // The link itself exists, so the 0 and the unchanged call count show that existence is judged
    // by the link's target.
    tree.symlink(QStringLiteral("dangling"), home / QStringLiteral("nothing"));
    EXPECT_EQ(diskUsageBytesWithDu(home / QStringLiteral("dangling")), 0);
    EXPECT_EQ(fakes.calls(QStringLiteral("du")).size(), 1) << "no process for a missing path";
}

TEST(DiskUsageWithDu, AgreesWithTheInProgramMeasurement) {
    TempHome home;
    TreeBuilder tree(home / QStringLiteral("tree"));
    tree.file(QStringLiteral("a"), 10000);
    tree.file(QStringLiteral("sub/b"), 70000);
    // The 70000 bytes now have two names but must be counted once.
    tree.hardlink(QStringLiteral("sub/b-again"), QStringLiteral("sub/b"));
    tree.symlink(QStringLiteral("link"), QStringLiteral("/usr"));
    const qint64 bytes = diskUsageBytesWithDu(tree.path({}));
    EXPECT_GT(bytes, 0);
    EXPECT_EQ(bytes % 1024, 0);
    EXPECT_EQ(bytes, realDuKilobytes(tree.path({})).toLongLong() * 1024);
    EXPECT_EQ(bytes, diskUsageBytes(tree.path({})));
}

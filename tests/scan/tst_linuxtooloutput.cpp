// The readers of the Linux tools' output, on output shapes the tools print
// (from their manuals and from bug reports): headers, warnings before the
// table, odd notes columns, empty lists, localised headers, garbage and
// attempts to smuggle in options.
#include "core/scan/LinuxToolOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace LinuxToolOutput;

namespace {

std::vector<std::string> describe(const QList<SnapRevision> &revisions) {
    std::vector<std::string> lines;
    for (const SnapRevision &revision : revisions)
        lines.push_back(revision.name.toStdString() + "@" + revision.revision.toStdString());
    return lines;
}

const QString snapHeader = QStringLiteral(
    "Name               Version          Rev    Tracking         Publisher     Notes\n");

} // namespace

TEST(SnapListing, DisabledRevisionsOfEveryShape) {
    const struct {
        const char *what;
        QString output;
        std::vector<std::string> expected;
    } cases[] = {
        {"a desktop's listing",
         snapHeader +
             QStringLiteral("bare               1.0              5      latest/stable    "
                            "canonical\u2713    base\n"
                            "core20             20230801         2015   latest/stable    "
                            "canonical\u2713    base,disabled\n"
                            "core20             20230622         1974   latest/stable    "
                            "canonical\u2713    base\n"
                            "firefox            118.0.1-1        3206   latest/stable/\u2026  "
                            "mozilla\u2713      disabled\n"
                            "firefox            118.0.2-1        3252   latest/stable/\u2026  "
                            "mozilla\u2713      -\n"
                            "snapd              2.60.4           20290  latest/stable    "
                            "canonical\u2713    snapd,disabled\n"
                            "hello_work         2.10             x1     -                "
                            "-             disabled\n"),
         {"core20@2015", "firefox@3206", "snapd@20290", "hello_work@x1"}},
        {"nothing installed",
         QStringLiteral("No snaps are installed yet. Try 'snap install "
                        "hello-world'.\n"),
         {}},
        {"a warning before the table",
         QStringLiteral("WARNING: There is 1 new warning. See 'snap warnings'.\n\n") + snapHeader +
             QStringLiteral("lxd  5.0.2  24322  5.0/stable  canonical**  disabled\n"),
         {"lxd@24322"}},
        {"Windows line ends",
         QStringLiteral("Name Version Rev Tracking Publisher Notes\r\n"
                        "lxd 5.0.2 24322 5.0/stable canonical** disabled\r\n"),
         {"lxd@24322"}},
        {"rows before the header are not rows",
         QStringLiteral("lxd 5.0.2 24322 5.0/stable canonical** disabled\n") + snapHeader,
         {}},
        {"a localised header is not the table's",
         QStringLiteral("Name Version Rev Tracking Herausgeber Hinweise\n"
                        "lxd 5.0.2 24322 5.0/stable canonical** deaktiviert\n"),
         {}},
        {"names and revisions that could become options or words",
         snapHeader + QStringLiteral("--purge 1 5 latest/stable x disabled\n"
                                     "-x 1 5 latest/stable x disabled\n"
                                     "ok 1 --revision=1 latest/stable x disabled\n"
                                     "ok 1 5;reboot latest/stable x disabled\n"
                                     "Upper 1 5 latest/stable x disabled\n"
                                     "double--hyphen 1 5 latest/stable x disabled\n"
                                     "trailing- 1 5 latest/stable x disabled\n"
                                     "1234 1 5 latest/stable x disabled\n"
                                     "zero 1 0 latest/stable x disabled\n"
                                     "leading 1 007 latest/stable x disabled\n"
                                     "toolonganame-toolonganame-toolonganame-xy 1 5 latest/stable "
                                     "x disabled\n"
                                     "good-name 1 12 latest/stable x disabled\n"),
         {"good-name@12"}},
        {"a row with a missing or extra column",
         snapHeader + QStringLiteral("lxd 5.0.2 24322 canonical** disabled\n"
                                     "lxd 5.0.2 24323 5.0/stable canonical** extra disabled\n"),
         {}},
        {"disabled only as a whole note",
         snapHeader + QStringLiteral("lxd 5.0.2 24322 5.0/stable canonical** notdisabled\n"
                                     "lxd 5.0.2 24323 5.0/stable canonical** disabled-ish\n"),
         {}},
        {"empty output", QString(), {}},
        {"binary garbage", QString::fromLatin1("\x01\x02\xff\nName\x00Version", 18), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(describe(parseDisabledSnapRevisions(c.output)), c.expected);
    }
}

TEST(DockerSizes, DecimalUnitsOnly) {
    const struct {
        const char *text;
        std::optional<qint64> bytes;
    } cases[] = {
        {"0B", 0},
        {"239.1kB", 239100},
        {"5KB", 5000},
        {"12MB", 12000000},
        {"1.219GB", 1219000000},
        {"16.43GB", 16430000000},
        {"2TB", 2000000000000},
        {"1.5 GB", std::nullopt},
        {"-1B", std::nullopt},
        {"1e9B", std::nullopt},
        {"GB", std::nullopt},
        {"1.2.3GB", std::nullopt},
        {"12", std::nullopt},
        {"12GiB", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseDockerSize(QString::fromLatin1(c.text)), c.bytes) << c.text;
}

TEST(DockerSystemDf, ReclaimableRowsOfEveryShape) {
    using Kind = DockerReclaimable::Kind;
    const QString header =
        QStringLiteral("TYPE            TOTAL     ACTIVE    SIZE      RECLAIMABLE\n");
    const struct {
        const char *what;
        QString output;
        QList<DockerReclaimable> expected;
    } cases[] = {
        {"a typical report",
         header + QStringLiteral("Images          5         2         16.43GB   11.63GB (70%)\n"
                                 "Containers      2         0         239.1kB   239.1kB (100%)\n"
                                 "Local Volumes   1         1         2GB       2GB (100%)\n"
                                 "Build Cache     26        0         1.219GB   1.219GB\n"),
         {{Kind::Images, 11630000000}, {Kind::Containers, 239100}, {Kind::BuildCache, 1219000000}}},
        {"nothing to reclaim",
         header + QStringLiteral("Images 0 0 0B 0B\nContainers 0 0 0B 0B\n"
                                 "Local Volumes 0 0 0B 0B\nBuild Cache 0 0 0B 0B\n"),
         {}},
        {"a warning before the table",
         QStringLiteral("WARNING: No swap limit support\n") + header +
             QStringLiteral("Build Cache 3 0 52.4MB 52.4MB\n"),
         {{Kind::BuildCache, 52400000}}},
        {"sizes split by a space or in binary units",
         header + QStringLiteral("Images 5 2 16.43 GB 11.63 GB (70%)\n"
                                 "Build Cache 26 0 1.219GiB 1.219GiB\n"),
         {}},
        {"no header", QStringLiteral("Images 5 2 16.43GB 11.63GB (70%)\n"), {}},
        {"a daemon that cannot be reached prints nothing on standard output", QString(), {}},
        {"unknown rows are ignored",
         header + QStringLiteral("Volumes of Doom 1 0 5GB 5GB (100%)\nImages 1 0 1GB 1GB\n"),
         {{Kind::Images, 1000000000}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parseDockerSystemDf(c.output), c.expected);
    }
}

TEST(FileNames, CoreDumpsJournalsAndRotatedLogs) {
    const QString boot = QStringLiteral("8f0e4c2b1a9d4e7f8a6b5c4d3e2f1a0b");
    const struct {
        QString name;
        std::optional<uint> owner;
    } dumps[] = {
        {QStringLiteral("core.bash.1000.") + boot + QStringLiteral(".4242.1700000000000000.zst"),
         1000},
        {QStringLiteral("core.python3.11.1001.") + boot + QStringLiteral(".7.1700000000000000"),
         1001},
        {QStringLiteral("core.x.0.") + boot + QStringLiteral(".7.1700000000000000.lz4"), 0},
        {QStringLiteral("core.bash.1000.") + boot + QStringLiteral(".4242.1700000000000000.gz"),
         std::nullopt},
        {QStringLiteral("core.bash.1000.short.4242.1700000000000000"), std::nullopt},
        {QStringLiteral("core.1234"), std::nullopt},
        {QStringLiteral("notes.txt"), std::nullopt},
    };
    for (const auto &c : dumps)
        EXPECT_EQ(coredumpOwner(c.name), c.owner) << c.name.toStdString();

    const struct {
        const char *name;
        bool archived;
    } journals[] = {
        {"system@0123456789abcdef0123456789abcdef-0000000000000001-0005f1e2d3c4b5a6.journal", true},
        {"user-1000@0123456789abcdef0123456789abcdef-00000000000000a1-0005f1e2d3c4b5a6.journal",
         true},
        {"system@0005f1e2d3c4b5a6-0123456789abcdef.journal~", true},
        {"system.journal", false},
        {"user-1000.journal", false},
        {"system@x.journal", false},
        {"system@0123456789abcdef0123456789abcdef-0000000000000001-0005f1e2d3c4b5a6.journal.gz",
         false},
    };
    for (const auto &c : journals)
        EXPECT_EQ(isArchivedJournalName(QString::fromLatin1(c.name)), c.archived) << c.name;

    const struct {
        const char *name;
        bool rotated;
    } logs[] = {
        {"syslog.1", true},      {"syslog.2.gz", true}, {"Xorg.0.log.old", true},
        {"auth.log.4.xz", true}, {"btmp.1", true},      {"foo.log.zst", true},
        {"kern.log", false},     {"dpkg.log", false},   {"lastlog", false},
        {"wtmp", false},         {"journal", false},    {".gz", false},
    };
    for (const auto &c : logs)
        EXPECT_EQ(isRotatedLogName(QString::fromLatin1(c.name)), c.rotated) << c.name;
}

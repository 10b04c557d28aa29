// The system-tool removals of the Linux catalogue: constant programs and
// argument lists, administrator rights through pkexec, outcomes in the
// result and the log; and the real tools where Debian lets them run without
// a daemon (apt-get clean over a private cache, journalctl's vacuum over
// journal files made here).
#include "core/clean/Cleaner.h"
#include "core/clean/Logger.h"
#include "core/clean/ToolCommandRunner.h"
#include "core/scan/LinuxLocations.h"
#include "core/scan/LinuxScanners.h"
#include "platform/diskusage/DiskUsage.h"
#include "platform/Platform.h"

#include "RecordingTool.h"
#include "support/FakeTool.h"
#include "support/TempHome.h"
#include "support/ToolScope.h"
#include "support/TreeBuilder.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using CleanupActions::ToolCommand;
using Command = ToolCommand::Command;

namespace {

QList<QByteArray> words(const QStringList &texts) {
    QList<QByteArray> result;
    for (const QString &text : texts)
        result.append(text.toUtf8());
    return result;
}

CleanupItem toolItem(ToolCommand command) {
    return {QStringLiteral("tool-item"),
            QStringLiteral("Tool item"),
            std::nullopt,
            4096,
            std::move(command),
            true};
}

QString logText() {
    QFile file(Logger::logPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class ToolCommands : public ::testing::Test {
protected:
    ToolCommands() { Platform::setCurrent(nullptr); }

    TempHome home;
    FakeTools fakes;
};

} // namespace

TEST_F(ToolCommands, EachCommandRunsItsConstantArgumentsWithTheRightRights) {
    const RecordingTool pkexec(fakes, QStringLiteral("pkexec"));
    const RecordingTool docker(fakes, QStringLiteral("docker"));
    SystemTools tools;
    tools.pkexec = pkexec.path();
    tools.docker = docker.path();
    tools.journalctl = QStringLiteral("/usr/bin/journalctl");
    tools.aptGet = QStringLiteral("/usr/bin/apt-get");
    tools.dnf = QStringLiteral("/usr/bin/dnf");
    tools.snap = QStringLiteral("/usr/bin/snap");
    ToolScope scope(tools);
    const struct {
        ToolCommand command;
        bool administrator;
        QStringList expected;
        const char *logged;
    } cases[] = {
        {{Command::VacuumJournal, {}, {}},
         true,
         {QStringLiteral("/usr/bin/journalctl"), QStringLiteral("--vacuum-time=1s")},
         "Ran (admin): journalctl --vacuum-time=1s"},
        {{Command::CleanAptCache, {}, {}},
         true,
         {QStringLiteral("/usr/bin/apt-get"), QStringLiteral("clean")},
         "Ran (admin): apt-get clean"},
        {{Command::CleanDnfCache, {}, {}},
         true,
         {QStringLiteral("/usr/bin/dnf"), QStringLiteral("clean"), QStringLiteral("packages")},
         "Ran (admin): dnf clean packages"},
        {{Command::RemoveSnapRevision, QStringLiteral("core20"), QStringLiteral("1974")},
         true,
         {QStringLiteral("/usr/bin/snap"), QStringLiteral("remove"),
          QStringLiteral("--revision=1974"), QStringLiteral("--"), QStringLiteral("core20")},
         "Ran (admin): snap remove --revision=1974 -- core20"},
        {{Command::PruneDockerBuildCache, {}, {}},
         false,
         {QStringLiteral("builder"), QStringLiteral("prune"), QStringLiteral("--force")},
         "Ran: docker builder prune --force"},
        {{Command::PruneDockerImages, {}, {}},
         false,
         {QStringLiteral("image"), QStringLiteral("prune"), QStringLiteral("--all"),
          QStringLiteral("--force")},
         "Ran: docker image prune --all --force"},
        {{Command::PruneDockerContainers, {}, {}},
         false,
         {QStringLiteral("container"), QStringLiteral("prune"), QStringLiteral("--force")},
         "Ran: docker container prune --force"},
    };
    int adminCalls = 0;
    int dockerCalls = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.logged);
        const CleanupResult result =
            Cleaner::perform(toolItem(c.command), QStringLiteral("Entry"), {});
        EXPECT_TRUE(result.success);
        EXPECT_EQ(result.errorMessage, std::nullopt);
        const QList<QList<QByteArray>> calls = c.administrator ? pkexec.calls() : docker.calls();
        ASSERT_EQ(calls.size(), c.administrator ? ++adminCalls : ++dockerCalls);
        EXPECT_EQ(calls.last(), words(c.expected));
        EXPECT_TRUE(logText().contains(QStringLiteral("] ") + QString::fromLatin1(c.logged) +
                                       QLatin1Char('\n')))
            << logText().toStdString();
    }
}

TEST_F(ToolCommands, ARejectedNameOrRevisionRunsNothing) {
    const RecordingTool pkexec(fakes, QStringLiteral("pkexec"));
    SystemTools tools;
    tools.pkexec = pkexec.path();
    ToolScope scope(tools);
    const std::pair<QString, QString> hostile[] = {
        {QStringLiteral("--purge"), QStringLiteral("1")},
        {QStringLiteral("core20"), QStringLiteral("--revision=2")},
        {QStringLiteral("core20 hello"), QStringLiteral("1")},
        {QStringLiteral("core20"), QStringLiteral("1;reboot")},
        {QString(), QString()},
    };
    for (const auto &[name, revision] : hostile) {
        const CleanupResult result = Cleaner::perform(
            toolItem({Command::RemoveSnapRevision, name, revision}), QStringLiteral("Snaps"), {});
        EXPECT_FALSE(result.success) << name.toStdString();
        EXPECT_EQ(result.errorMessage, QStringLiteral("blocked by internal safety check"));
    }
    EXPECT_TRUE(pkexec.calls().isEmpty());
    EXPECT_EQ(logText().count(QStringLiteral("BLOCKED (invalid tool argument): tool-item\n")), 5);
}

TEST_F(ToolCommands, FailuresCarryTheToolsMessage) {
    SystemTools tools;
    tools.pkexec = fakes.addPrinting(QStringLiteral("pkexec"), QString(), 126,
                                     QStringLiteral("\nError executing command as another user: "
                                                    "Request dismissed\n"));
    tools.docker = fakes.addPrinting(QStringLiteral("docker"), QString(), 1);
    ToolScope scope(tools);
    const CleanupResult cancelled =
        Cleaner::perform(toolItem({Command::CleanAptCache, {}, {}}), QStringLiteral("P"), {});
    EXPECT_FALSE(cancelled.success);
    EXPECT_EQ(cancelled.errorMessage,
              QStringLiteral("Error executing command as another user: Request dismissed"));
    const CleanupResult silent = Cleaner::perform(
        toolItem({Command::PruneDockerContainers, {}, {}}), QStringLiteral("D"), {});
    EXPECT_EQ(silent.errorMessage, QStringLiteral("command exited with status 1"));
    const QString text = logText();
    EXPECT_TRUE(text.contains(QStringLiteral(
        "] FAILED apt-get clean: Error executing command as another user: Request dismissed\n")));
    EXPECT_TRUE(text.contains(
        QStringLiteral("] FAILED docker container prune --force: command exited with status 1\n")));
}

// apt-get itself empties a private cache that the scan measured; pkexec is a
// stand-in that runs the command it was given, pointed at that cache.
TEST_F(ToolCommands, RealAptGetCleanEmptiesThePackagesTheScanFound) {
    if (!QFileInfo::exists(QStringLiteral("/usr/bin/apt-get")))
        GTEST_SKIP() << "apt-get is not installed";
    TreeBuilder tree(home.path());
    const QString cache = tree.dir(QStringLiteral("system/var/cache/apt"));
    tree.file(QStringLiteral("system/var/cache/apt/archives/firefox-esr_115.6_amd64.deb"), 30000);
    tree.file(QStringLiteral("system/var/cache/apt/archives/partial/libc6_2.36_amd64.deb"), 9000);
    tree.dir(QStringLiteral("system/var/lib/apt/lists/partial"));
    tree.file(QStringLiteral("system/var/cache/apt/archives/stray.txt"), 7000);
    const QString lists = tree.file(QStringLiteral("system/var/cache/apt/pkgcache.bin"), 20000);
    const QString lock = tree.file(QStringLiteral("system/var/cache/apt/archives/lock"), 0);
    const QString keep = tree.file(QStringLiteral("system/var/cache/apt/keep.txt"), 10);
    qint64 removable = 0;
    for (const QString &file : {QStringLiteral("archives/firefox-esr_115.6_amd64.deb"),
                                QStringLiteral("archives/partial/libc6_2.36_amd64.deb"),
                                QStringLiteral("archives/stray.txt")})
        removable += diskUsageBytes(cache + QLatin1Char('/') + file);
    SystemTools tools;
    tools.aptGet = QStringLiteral("/usr/bin/apt-get");
    tools.systemFolderPrefix = tree.path(QStringLiteral("system"));
    tools.pkexec =
        fakes.add(QStringLiteral("pkexec"),
                  QStringLiteral("exec \"$@\" -o Dir::Cache='%1' -o Dir::State::Lists='%2' "
                                 "-o APT::Sandbox::User=\"$(id -un)\"")
                      .arg(cache, tree.path(QStringLiteral("system/var/lib/apt/lists"))));
    ToolScope scope(tools);

    const QList<CleanupItem> found = LinuxScanners::packageCache(LinuxLocations::current());
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].displayName, QStringLiteral("2 downloaded packages (apt)"));
    EXPECT_EQ(found[0].sizeBytes, removable) << "everything apt-get clean removes is counted";
    const CleanupResult result = Cleaner::perform(found[0], QStringLiteral("Package Cache"), {});
    EXPECT_TRUE(result.success) << result.errorMessage.value_or(QString()).toStdString();
    EXPECT_TRUE(LinuxScanners::packageCache(LinuxLocations::current()).isEmpty());
    for (const QString &file : {QStringLiteral("archives/firefox-esr_115.6_amd64.deb"),
                                QStringLiteral("archives/partial/libc6_2.36_amd64.deb"),
                                QStringLiteral("archives/stray.txt")})
        EXPECT_FALSE(QFileInfo::exists(cache + QLatin1Char('/') + file)) << file.toStdString();
    EXPECT_TRUE(QFileInfo::exists(lock));
    EXPECT_TRUE(QFileInfo::exists(lists)) << "apt-get clean keeps the lists' cache";
    EXPECT_TRUE(QFileInfo::exists(keep)) << "only the cache's files go";
}

// journalctl's own vacuum over journal files made for the test: the archived
// file the scan counted goes, the active one stays.
TEST_F(ToolCommands, RealJournalVacuumRemovesOnlyTheArchivedFilesTheScanCounted) {
    if (!QFileInfo::exists(QStringLiteral("/usr/bin/journalctl")))
        GTEST_SKIP() << "journalctl is not installed";
    TreeBuilder tree(home.path());
    const QString machine = tree.dir(QStringLiteral("system/var/log/journal/0123abcd"));
    const QString archived =
        tree.file(QStringLiteral("system/var/log/journal/0123abcd/"
                                 "system@0123456789abcdef0123456789abcdef-0000000000000001-"
                                 "0005f1e2d3c4b5a6.journal"),
                  40000);
    const QString active =
        tree.file(QStringLiteral("system/var/log/journal/0123abcd/system.journal"), 9000);
    SystemTools tools;
    tools.journalctl = QStringLiteral("/usr/bin/journalctl");
    tools.systemFolderPrefix = tree.path(QStringLiteral("system"));
    tools.pkexec = fakes.add(QStringLiteral("pkexec"),
                             QStringLiteral("exec \"$@\" --directory='%1'").arg(machine));
    ToolScope scope(tools);

    const QList<CleanupItem> found = LinuxScanners::systemJournal(LinuxLocations::current());
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].sizeBytes, diskUsageBytes(archived));
    const CleanupResult result = Cleaner::perform(found[0], QStringLiteral("Journal"), {});
    EXPECT_TRUE(result.success) << result.errorMessage.value_or(QString()).toStdString();
    EXPECT_FALSE(QFileInfo::exists(archived));
    EXPECT_TRUE(QFileInfo::exists(active));
    EXPECT_TRUE(LinuxScanners::systemJournal(LinuxLocations::current()).isEmpty());
}

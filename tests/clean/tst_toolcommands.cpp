// The system-tool removals of the Linux catalogue: constant programs and
// argument lists, administrator rights through pkexec, outcomes in the
// result and the log; and the real tools where Debian lets them run without
// a daemon (apt-get clean over a private cache, journalctl's vacuum over
// journal files made here, flatpak on a user installation made here).
#include "core/clean/Cleaner.h"
#include "core/clean/Logger.h"
#include "core/clean/ToolCommandRunner.h"
#include "core/scan/LinuxLocations.h"
#include "core/scan/LinuxScanners.h"
#include "platform/diskusage/DiskUsage.h"
#include "platform/Platform.h"
#include "platform/ProcessRunner.h"

#include "RecordingTool.h"
#include "support/FakeTool.h"
#include "support/TempHome.h"
#include "support/ToolScope.h"
#include "support/TreeBuilder.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>

using CleanupActions::ToolCommand;
using Command = ToolCommand::Command;

namespace {

// Converts to UTF-8 bytes because RecordingTool reports its calls as lists of QByteArray, so
// expected and recorded arguments compare byte for byte, in order.
QList<QByteArray> words(const QStringList &texts) {
    QList<QByteArray> result;
    for (const QString &text : texts)
        result.append(text.toUtf8());
    return result;
}

// Wraps a command in the kind of item Cleaner::perform takes. The tests vary just the command; the
// id tool-item matters too, as the log line for a blocked command ends with it.
CleanupItem toolItem(ToolCommand command) {
    return {QStringLiteral("tool-item"),
            QStringLiteral("Tool item"),
            std::nullopt,
            4096,
            std::move(command),
            true};
}

// Reads the log afresh on each call, so a test sees lines written since its last look. A log that
// can't be opened gives an empty string, which makes the contains checks fail instead of stopping
// the test.
QString logText() {
    QFile file(Logger::logPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class ToolCommands : public ::testing::Test {
protected:
    // The members below are constructed before this body runs, so the temporary home is already in
    // place when the current platform is reset. GoogleTest builds a new fixture for each test, so
    // neither the home nor the fakes carry over.
    ToolCommands() { Platform::setCurrent(nullptr); }

    // Declared before the fakes, so it is constructed first and destroyed last.
    TempHome home;
    FakeTools fakes;
};

} // namespace

// Walks a table of commands through Cleaner::perform and checks three things per row: which
// program was started, with which exact arguments, and what was logged. Rows needing administrator
// rights expect pkexec to be called with the real tool's path as its first argument; the Docker
// rows and the per-user Flatpak row expect the tool itself to be called.
TEST_F(ToolCommands, EachCommandRunsItsConstantArgumentsWithTheRightRights) {
    const RecordingTool pkexec(fakes, QStringLiteral("pkexec"));
    const RecordingTool docker(fakes, QStringLiteral("docker"));
    const RecordingTool flatpak(fakes, QStringLiteral("flatpak"));
    SystemTools tools;
    tools.pkexec = pkexec.path();
    tools.docker = docker.path();
    tools.flatpak = flatpak.path();
    // These five are plain paths, not recording tools: the rows that use them expect to find them
    // as the first argument given to pkexec.
    tools.pacman = QStringLiteral("/usr/bin/pacman");
    tools.journalctl = QStringLiteral("/usr/bin/journalctl");
    tools.aptGet = QStringLiteral("/usr/bin/apt-get");
    tools.dnf = QStringLiteral("/usr/bin/dnf");
    tools.snap = QStringLiteral("/usr/bin/snap");
    ToolScope scope(tools);
    const QString gnome44 = QStringLiteral("runtime/org.gnome.Platform/x86_64/44");
    // One row holds the command, the recording tool that must receive it, the full argument list,
    // and the log text after the time stamp. The log names the bare program where the arguments
    // hold its path: /usr/bin/journalctl is run, journalctl is logged.
    const struct {
        ToolCommand command;
        const RecordingTool *runs;
        QStringList expected;
        const char *logged;
    } cases[] = {
        {{Command::VacuumJournal, {}, {}},
         &pkexec,
         {QStringLiteral("/usr/bin/journalctl"), QStringLiteral("--vacuum-time=1s")},
         "Ran (admin): journalctl --vacuum-time=1s"},
        {{Command::CleanAptCache, {}, {}},
         &pkexec,
         {QStringLiteral("/usr/bin/apt-get"), QStringLiteral("clean")},
         "Ran (admin): apt-get clean"},
        {{Command::CleanDnfCache, {}, {}},
         &pkexec,
         {QStringLiteral("/usr/bin/dnf"), QStringLiteral("clean"), QStringLiteral("packages")},
         "Ran (admin): dnf clean packages"},
        {{Command::CleanPacmanCache, {}, {}},
         &pkexec,
         {QStringLiteral("/usr/bin/pacman"), QStringLiteral("-Sc"), QStringLiteral("--noconfirm")},
         "Ran (admin): pacman -Sc --noconfirm"},
        {{Command::RemoveSnapRevision, QStringLiteral("core20"), QStringLiteral("1974")},
         &pkexec,
         {QStringLiteral("/usr/bin/snap"), QStringLiteral("remove"),
          QStringLiteral("--revision=1974"), QStringLiteral("--"), QStringLiteral("core20")},
         "Ran (admin): snap remove --revision=1974 -- core20"},
        {{Command::PruneDockerBuildCache, {}, {}},
         &docker,
         {QStringLiteral("builder"), QStringLiteral("prune"), QStringLiteral("--force")},
         "Ran: docker builder prune --force"},
        {{Command::PruneDockerImages, {}, {}},
         &docker,
         {QStringLiteral("image"), QStringLiteral("prune"), QStringLiteral("--all"),
          QStringLiteral("--force")},
         "Ran: docker image prune --all --force"},
        {{Command::PruneDockerContainers, {}, {}},
         &docker,
         {QStringLiteral("container"), QStringLiteral("prune"), QStringLiteral("--force")},
         "Ran: docker container prune --force"},
        {{Command::RemoveUserFlatpakRuntime, gnome44, {}},
         &flatpak,
         {QStringLiteral("uninstall"), QStringLiteral("--user"), QStringLiteral("--noninteractive"),
          QStringLiteral("--no-related"), QStringLiteral("--"), gnome44},
         "Ran: flatpak uninstall --user --noninteractive --no-related -- "
         "runtime/org.gnome.Platform/x86_64/44"},
        {{Command::RemoveSystemFlatpakRuntime, gnome44, {}},
         &pkexec,
         {flatpak.path(), QStringLiteral("uninstall"), QStringLiteral("--system"),
          QStringLiteral("--noninteractive"), QStringLiteral("--no-related"), QStringLiteral("--"),
          gnome44},
         "Ran (admin): flatpak uninstall --system --noninteractive --no-related -- "
         "runtime/org.gnome.Platform/x86_64/44"},
    };
    // Several rows share one recording tool, whose list of calls keeps growing, so the expected
    // length is counted per tool. A tool not seen before starts at zero: the first pkexec row
    // expects 1 call and the system Flatpak row, the sixth to use pkexec, expects 6.
    std::map<const RecordingTool *, qsizetype> callsOf;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.logged);
        const CleanupResult result =
            Cleaner::perform(toolItem(c.command), QStringLiteral("Entry"), {});
        EXPECT_TRUE(result.success);
        EXPECT_EQ(result.errorMessage, std::nullopt);
        const QList<QList<QByteArray>> calls = c.runs->calls();
        // The count goes up by exactly one per row, so a command run twice or sent to another tool
        // fails here. It has to be an ASSERT, since last() on an empty list below would be
        // invalid.
        ASSERT_EQ(calls.size(), ++callsOf[c.runs]);
        EXPECT_EQ(calls.last(), words(c.expected));
        // The leading bracket and the closing newline pin both ends of the message, so an extra
        // argument at the end or a wrong "(admin)" mark does not pass as a partial match.
        EXPECT_TRUE(logText().contains(QStringLiteral("] ") + QString::fromLatin1(c.logged) +
                                       QLatin1Char('\n')))
            << logText().toStdString();
    }
}

// Arguments that vary, unlike the constant ones, are checked before a process starts. Each bad one
// must give the same error message and one log line, and leave both recording tools without a
// call.
TEST_F(ToolCommands, ARejectedNameRevisionOrRefRunsNothing) {
    const RecordingTool pkexec(fakes, QStringLiteral("pkexec"));
    const RecordingTool flatpak(fakes, QStringLiteral("flatpak"));
    SystemTools tools;
    tools.pkexec = pkexec.path();
    tools.flatpak = flatpak.path();
    ToolScope scope(tools);
    // The rows cover a leading dash that a tool would read as an option, a space or semicolon
    // inside a value, empty values, a ref without its runtime/ part, an app ref where a runtime is
    // required, and a branch that starts with a dash. In the first two rows one of the two snap
    // fields is well formed, so name and revision must each be checked.
    const ToolCommand hostile[] = {
        {Command::RemoveSnapRevision, QStringLiteral("--purge"), QStringLiteral("1")},
        {Command::RemoveSnapRevision, QStringLiteral("core20"), QStringLiteral("--revision=2")},
        {Command::RemoveSnapRevision, QStringLiteral("core20 hello"), QStringLiteral("1")},
        {Command::RemoveSnapRevision, QStringLiteral("core20"), QStringLiteral("1;reboot")},
        {Command::RemoveSnapRevision, QString(), QString()},
        {Command::RemoveUserFlatpakRuntime, QStringLiteral("--all"), {}},
        {Command::RemoveUserFlatpakRuntime, QStringLiteral("--delete-data"), {}},
        {Command::RemoveUserFlatpakRuntime, QStringLiteral("org.gnome.Platform"), {}},
        {Command::RemoveUserFlatpakRuntime, QStringLiteral("app/org.gnome.Maps/x86_64/stable"), {}},
        {Command::RemoveSystemFlatpakRuntime,
         QStringLiteral("runtime/org.gnome.Platform/x86_64/44 --all"),
         {}},
        {Command::RemoveSystemFlatpakRuntime,
         QStringLiteral("runtime/org.gnome.Platform/x86_64/-44"),
         {}},
        {Command::RemoveSystemFlatpakRuntime, QString(), {}},
    };
    for (const ToolCommand &command : hostile) {
        const CleanupResult result =
            Cleaner::perform(toolItem(command), QStringLiteral("Tools"), {});
        // The name is printed because the loop has no trace of its own; it tells which row failed.
        EXPECT_FALSE(result.success) << command.name.toStdString();
        EXPECT_EQ(result.errorMessage, QStringLiteral("blocked by internal safety check"));
    }
    // Checked once after the loop, as the recordings add up: a single call from any of the rows
    // would show here.
    EXPECT_TRUE(pkexec.calls().isEmpty());
    EXPECT_TRUE(flatpak.calls().isEmpty());
    // One line per row, 12 in all. The line carries the item's id and not the rejected text. The
    // cast keeps the comparison with count() between signed numbers.
    EXPECT_EQ(logText().count(QStringLiteral("BLOCKED (invalid tool argument): tool-item\n")),
              qsizetype(std::size(hostile)));
}

// Covers both sources of an error message: the text the tool printed, and a sentence built from
// the exit status when it printed nothing.
TEST_F(ToolCommands, FailuresCarryTheToolsMessage) {
    SystemTools tools;
    // pkexec exits with 126 when the user dismisses the password dialog. The message is given a
    // newline at both ends to show that they are trimmed off before it reaches the result and the
    // log.
    tools.pkexec = fakes.addPrinting(QStringLiteral("pkexec"), QString(), 126,
                                     QStringLiteral("\nError executing command as another user: "
                                                    "Request dismissed\n"));
    // Exits with 1 and no message, which forces the fallback text with the status.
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
    // The failure line names the command itself, apt-get clean, although pkexec was the program
    // that failed. The trimmed message keeps the entry on one line.
    EXPECT_TRUE(text.contains(QStringLiteral(
        "] FAILED apt-get clean: Error executing command as another user: Request dismissed\n")));
    EXPECT_TRUE(text.contains(
        QStringLiteral("] FAILED docker container prune --force: command exited with status 1\n")));
}

// apt-get itself empties a private cache that the scan measured; pkexec is a
// stand-in that runs the command it was given, pointed at that cache.
TEST_F(ToolCommands, RealAptGetCleanEmptiesThePackagesTheScanFound) {
    // The real program is needed here, so a system without it skips the test rather than failing
    // it.
    if (!QFileInfo::exists(QStringLiteral("/usr/bin/apt-get")))
        GTEST_SKIP() << "apt-get is not installed";
    TreeBuilder tree(home.path());
    const QString cache = tree.dir(QStringLiteral("system/var/cache/apt"));
    // This and the file in partial are the two packages the scan's label counts; a download still
    // in partial counts as well.
    tree.file(QStringLiteral("system/var/cache/apt/archives/firefox-esr_115.6_amd64.deb"), 30000);
    tree.file(QStringLiteral("system/var/cache/apt/archives/partial/libc6_2.36_amd64.deb"), 9000);
    // The pkexec script below hands apt-get the parent of this folder as its lists directory,
    // which keeps the run off the lists of the machine running the test.
    tree.dir(QStringLiteral("system/var/lib/apt/lists/partial"));
    // Not a package, so it is left out of the label's count of 2, yet it lies in archives and is
    // removed, so its bytes belong in the size.
    tree.file(QStringLiteral("system/var/cache/apt/archives/stray.txt"), 7000);
    const QString lists = tree.file(QStringLiteral("system/var/cache/apt/pkgcache.bin"), 20000);
    const QString lock = tree.file(QStringLiteral("system/var/cache/apt/archives/lock"), 0);
    const QString keep = tree.file(QStringLiteral("system/var/cache/apt/keep.txt"), 10);
    // Measured before cleaning, while the files exist, and with diskUsageBytes instead of adding
    // 30000, 9000 and 7000, because space taken on disk can differ from a file's length.
    qint64 removable = 0;
    for (const QString &file : {QStringLiteral("archives/firefox-esr_115.6_amd64.deb"),
                                QStringLiteral("archives/partial/libc6_2.36_amd64.deb"),
                                QStringLiteral("archives/stray.txt")})
        removable += diskUsageBytes(cache + QLatin1Char('/') + file);
    SystemTools tools;
    tools.aptGet = QStringLiteral("/usr/bin/apt-get");
    // Makes the scanner look for var/cache/apt under the test's tree instead of the real root.
    tools.systemFolderPrefix = tree.path(QStringLiteral("system"));
    // "$@" expands to the apt-get path and clean, and the options after it redirect the cache and
    // lists folders. The sandbox user is set to the current one so that apt does not switch to its
    // own account, which might not reach the test's home. Through exec, apt-get's exit status
    // becomes that of the script.
    tools.pkexec =
        fakes.add(QStringLiteral("pkexec"),
                  QStringLiteral("exec \"$@\" -o Dir::Cache='%1' -o Dir::State::Lists='%2' "
                                 "-o APT::Sandbox::User=\"$(id -un)\"")
                      .arg(cache, tree.path(QStringLiteral("system/var/lib/apt/lists"))));
    ToolScope scope(tools);

    // The locations are taken after the scope is set up, so that they reflect the prefix given
    // above.
    const QList<CleanupItem> found = LinuxScanners::packageCache(LinuxLocations::current());
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].displayName, QStringLiteral("2 downloaded packages (apt)"));
    EXPECT_EQ(found[0].sizeBytes, removable) << "everything apt-get clean removes is counted";
    // Passes on the very item the scan produced, so the test covers the scanner's choice of
    // command together with its execution.
    const CleanupResult result = Cleaner::perform(found[0], QStringLiteral("Package Cache"), {});
    EXPECT_TRUE(result.success) << result.errorMessage.value_or(QString()).toStdString();
    // A second scan finds nothing although the lock, pkgcache.bin and keep.txt are still there:
    // what apt-get clean leaves behind must not be offered again.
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
    // journald marks an archived file by the @ and the three hexadecimal fields after it. The file
    // needs such a name for both the scan and the vacuum to treat it as archived.
    const QString archived =
        tree.file(QStringLiteral("system/var/log/journal/0123abcd/"
                                 "system@0123456789abcdef0123456789abcdef-0000000000000001-"
                                 "0005f1e2d3c4b5a6.journal"),
                  40000);
    // Without the @ part this is the file journald would still be writing to, which a vacuum
    // leaves alone.
    const QString active =
        tree.file(QStringLiteral("system/var/log/journal/0123abcd/system.journal"), 9000);
    SystemTools tools;
    tools.journalctl = QStringLiteral("/usr/bin/journalctl");
    tools.systemFolderPrefix = tree.path(QStringLiteral("system"));
    // The script adds --directory after the --vacuum-time argument it receives, so the real
    // journalctl works on the test's folder and not on the machine's own journal.
    tools.pkexec = fakes.add(QStringLiteral("pkexec"),
                             QStringLiteral("exec \"$@\" --directory='%1'").arg(machine));
    ToolScope scope(tools);

    const QList<CleanupItem> found = LinuxScanners::systemJournal(LinuxLocations::current());
    ASSERT_EQ(found.size(), 1);
    // The active file's 9000 bytes are left out, so the size offered matches what the vacuum can
    // free.
    EXPECT_EQ(found[0].sizeBytes, diskUsageBytes(archived));
    const CleanupResult result = Cleaner::perform(found[0], QStringLiteral("Journal"), {});
    EXPECT_TRUE(result.success) << result.errorMessage.value_or(QString()).toStdString();
    EXPECT_FALSE(QFileInfo::exists(archived));
    EXPECT_TRUE(QFileInfo::exists(active));
    // The remaining active file alone must not produce an item, or the user would be offered a
    // removal that frees nothing.
    EXPECT_TRUE(LinuxScanners::systemJournal(LinuxLocations::current()).isEmpty());
}

namespace {

// Runs a shell script in the test's home; its output on failure.
QString runScript(const QString &script) {
    // With -e the shell stops at the first failing command, so a broken step of the setup is
    // reported where it happens and not through later errors.
    const ProcessOutput output =
        runShellCapturingStderr(QStringLiteral("/bin/sh"), {QStringLiteral("-ec"), script});
    return output.status == 0 ? QString() : output.standardOutput + output.standardError;
}

} // namespace

// flatpak itself, on a user installation in the test's home fed from a local
// repository: a runtime left behind by a removed app is offered and removed,
// while the runtime an app uses and one installed on purpose (pinned) stay;
// afterwards flatpak finds nothing unused either.
TEST_F(ToolCommands, RealFlatpakRemovesTheRuntimeNoAppNeeds) {
    const QString flatpakPath = QStringLiteral("/usr/bin/flatpak");
    if (!QFileInfo::exists(flatpakPath))
        GTEST_SKIP() << "flatpak is not installed";
    // Builds three runtimes and two apps, exports them to a local repository and installs from it.
    // Installing org.test.Removed pulls in Platform 2 as a dependency, and uninstalling the app
    // leaves that runtime unused. Platform 1 stays in use by org.test.Kept, and the Sdk is named
    // in the install command, which is what makes flatpak pin it. The repository is unsigned,
    // hence --no-gpg-verify.
    const QString setUp = QStringLiteral(R"(
cd "$HOME"
runtime() {
    mkdir -p "build/$1-$2/files" "build/$1-$2/usr"
    printf '[Runtime]\nname=%s\nruntime=%s/x86_64/%s\n' "$1" "$1" "$2" > "build/$1-$2/metadata"
    head -c 200000 /dev/zero > "build/$1-$2/files/payload-$1-$2"
    flatpak build-export --arch=x86_64 --runtime repo "build/$1-$2" "$2" >/dev/null
}
app() {
    mkdir -p "build/$1/files/bin"
    printf '#!/bin/sh\n' > "build/$1/files/bin/run"
    printf '[Application]\nname=%s\nruntime=%s\n' "$1" "$2" > "build/$1/metadata"
    chmod +x "build/$1/files/bin/run"
    flatpak build-finish --command=run "build/$1" >/dev/null
    flatpak build-export --arch=x86_64 repo "build/$1" stable >/dev/null
}
runtime org.test.Platform 1
runtime org.test.Platform 2
runtime org.test.Sdk 1
app org.test.Kept org.test.Platform/x86_64/1
app org.test.Removed org.test.Platform/x86_64/2
flatpak --user remote-add --no-gpg-verify test "file://$HOME/repo"
flatpak --user install -y --noninteractive --arch=x86_64 test app/org.test.Kept/x86_64/stable \
    app/org.test.Removed/x86_64/stable runtime/org.test.Sdk/x86_64/1
flatpak --user uninstall -y --noninteractive app/org.test.Removed/x86_64/stable
)");
    const QString failed = runScript(setUp);
    // Stops here on a failed setup, since the checks below would mean nothing without the
    // installation.
    ASSERT_TRUE(failed.isEmpty()) << "making the user installation: " << failed.toStdString();
    SystemTools tools;
    tools.flatpak = flatpakPath;
    // The runtime belongs to the user's own installation, so its removal has to succeed with no
    // pkexec to call.
    tools.pkexec = fakes.missing(QStringLiteral("pkexec"));
    // The setup creates nothing under this folder, so system-wide runtimes of the machine do not
    // add to the single item expected below.
    tools.systemFolderPrefix = home / QStringLiteral("system");
    ToolScope scope(tools);

    const LinuxLocations locations = LinuxLocations::current();
    const QString installation = locations.dataHome + QStringLiteral("/flatpak/runtime/");
    const QList<CleanupItem> found = LinuxScanners::unusedFlatpakRuntimes(locations);
    // One item out of three installed runtimes: Platform 1 and the Sdk must already be left out by
    // the scan, not just spared by the removal.
    ASSERT_EQ(found.size(), 1);
    // The label is made from the ref's name, branch and architecture plus the installation it
    // belongs to, so two branches of one runtime can be told apart.
    EXPECT_EQ(found[0].displayName, QStringLiteral("org.test.Platform — 2 (x86_64, just for you)"));
    EXPECT_EQ(found[0].sizeBytes,
              diskUsageBytes(installation + QStringLiteral("org.test.Platform/x86_64/2")));
    const CleanupResult result = Cleaner::perform(found[0], QStringLiteral("Flatpak"), {});
    EXPECT_TRUE(result.success) << result.errorMessage.value_or(QString()).toStdString();
    EXPECT_FALSE(QFileInfo::exists(installation + QStringLiteral("org.test.Platform/x86_64/2")));
    // Same runtime name, other branch: the removal must go by the full ref, as the name alone
    // would match this one too.
    EXPECT_TRUE(QFileInfo::exists(installation + QStringLiteral("org.test.Platform/x86_64/1")));
    EXPECT_TRUE(QFileInfo::exists(installation + QStringLiteral("org.test.Sdk/x86_64/1")));
    EXPECT_TRUE(LinuxScanners::unusedFlatpakRuntimes(locations).isEmpty());
    // Asks flatpak for its own judgement, to show that the scan did not overlook an unused
    // runtime. The command would uninstall whatever it found, so it runs after the checks on the
    // folders.
    const ProcessOutput unused = runShellCapturingStderr(
        flatpakPath, {QStringLiteral("uninstall"), QStringLiteral("--user"),
                      QStringLiteral("--unused"), QStringLiteral("--noninteractive")});
    EXPECT_TRUE(unused.standardOutput.contains(QStringLiteral("Nothing unused to uninstall")))
        << unused.standardOutput.toStdString() << unused.standardError.toStdString();
}

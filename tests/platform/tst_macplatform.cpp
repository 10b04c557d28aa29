/*
 * Checks the parts of the Mac platform that can be tested without a Mac: folder locations, the
 * choice of native sheets, the command line for administrator tasks, path normalisation and the
 * disk access probe. Nothing here starts osascript; the tests compare the program and arguments
 * that would be run. Path normalisation takes its link resolver as a parameter, and the probe
 * takes its file from the SystemTools given to `setTools`, so both work on made-up layouts.
 */
#include "platform/LinuxPlatform.h"
#include "platform/MacPlatform.h"

#include "support/FakeTool.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

#include <gtest/gtest.h>

TEST(MacPlatform, FoldersFollowTheHome) {
    TempHome home;
    MacPlatform mac;
    EXPECT_EQ(mac.homeDirectory(), home.path());
    EXPECT_EQ(mac.homeTrashDirectory(), home / QStringLiteral(".Trash"));
    EXPECT_EQ(mac.logDirectory(), home / QStringLiteral("Library/Logs/Sweepwell"));
}

// Only the Mac's windows take native sheets; a Linux window shows its
// panels drawn inside itself.
TEST(MacPlatform, OnlyTheMacHasNativeSheets) {
    EXPECT_TRUE(MacPlatform().hasNativeSheets());
    EXPECT_FALSE(LinuxPlatform().hasNativeSheets());
}

TEST(MacPlatform, AdminScriptIsConstantAndTakesTheArgumentFromArgv) {
    EXPECT_EQ(MacPlatform::adminScript(QStringLiteral("rm -rf")),
              (QStringList{QStringLiteral("on run argv"),
                           QStringLiteral("do shell script \"rm -rf \" & quoted form of (item -1 "
                                          "of argv) with administrator privileges"),
                           QStringLiteral("end run")}));
    MacPlatform mac;
    // Holds the characters that would end or alter a quoted string in AppleScript or the shell. It
    // must come out unchanged as the last argument and never appear in the script, where only the
    // fixed command stands. The "--" ends osascript's options, and the script picks the argument
    // as item -1, the last one.
    const QString argument = QStringLiteral("/Library/Caches/a \"b\" \\c $d 'e'");
    const auto invocation =
        mac.adminInvocation(QStringLiteral("tmutil deletelocalsnapshots"), argument);
    EXPECT_EQ(invocation.program, QStringLiteral("/usr/bin/osascript"));
    EXPECT_EQ(
        invocation.arguments,
        (QStringList{QStringLiteral("-e"), QStringLiteral("on run argv"), QStringLiteral("-e"),
                     QStringLiteral("do shell script \"tmutil deletelocalsnapshots \" & quoted "
                                    "form of (item -1 of argv) with administrator privileges"),
                     QStringLiteral("-e"), QStringLiteral("end run"), QStringLiteral("--"),
                     argument}));
}

TEST(MacPlatform, NormalisedPathDropsPrivateOnlyWhereTheShorterPathLeadsThere) {
    // /var is a link to /private/var on a Mac; /opt is a folder of its own.
    const auto resolve = [](const QString &path) {
        // Stands in for resolving links. "/private/var/folders/x" may be shortened because
        // "/var/folders/x" resolves back to it, while "/opt/x" resolves to itself, so
        // "/private/opt/x" has to stay.
        return path.startsWith(QStringLiteral("/var")) ? QStringLiteral("/private") + path : path;
    };
    EXPECT_EQ(MacPlatform::withoutPrivatePrefix(QStringLiteral("/private/var/folders/x"), resolve),
              QStringLiteral("/var/folders/x"));
    EXPECT_EQ(MacPlatform::withoutPrivatePrefix(QStringLiteral("/private/var"), resolve),
              QStringLiteral("/var"));
    EXPECT_EQ(MacPlatform::withoutPrivatePrefix(QStringLiteral("/private/opt/x"), resolve),
              QStringLiteral("/private/opt/x"));
    // Dropping the prefix here would leave an empty path.
    EXPECT_EQ(MacPlatform::withoutPrivatePrefix(QStringLiteral("/private"), resolve),
              QStringLiteral("/private"));
    // The prefix counts only as a whole folder name; cutting the bare text would leave "eer/var".
    EXPECT_EQ(MacPlatform::withoutPrivatePrefix(QStringLiteral("/privateer/var"), resolve),
              QStringLiteral("/privateer/var"));
}

TEST(MacPlatform, FullDiskAccessProbeOpensTheDatabaseReadOnly) {
    TempHome home;
    TreeBuilder tree(home.path());
    MacPlatform mac;
    SystemTools tools;
    tools.fullDiskAccessProbeFile = tree.file(QStringLiteral("TCC.db"), 10);
    mac.setTools(tools);
    EXPECT_TRUE(mac.probeFullDiskAccess());
    EXPECT_TRUE(mac.probeFullDiskAccess()) << "probing again opens and closes again";

    tools.fullDiskAccessProbeFile = home / QStringLiteral("missing.db");
    mac.setTools(tools);
    EXPECT_FALSE(mac.probeFullDiskAccess());

    // Placed after the checks that need no enforced permissions, so those still run as root, where
    // an unreadable file can be opened anyway.
    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "running with the capability to override permissions";
    tools.fullDiskAccessProbeFile = tree.path(QStringLiteral("TCC.db"));
    mac.setTools(tools);
    tree.makeUnreadable(QStringLiteral("TCC.db"));
    EXPECT_FALSE(mac.probeFullDiskAccess()) << "the file exists, but may not be opened";
}

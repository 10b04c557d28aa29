#include "platform/MacPlatform.h"

#include "support/FakeTool.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

#include <gtest/gtest.h>

TEST(MacPlatform, FoldersFollowTheHome)
{
    TempHome home;
    MacPlatform mac;
    EXPECT_EQ(mac.homeDirectory(), home.path());
    EXPECT_EQ(mac.homeTrashDirectory(), home / QStringLiteral(".Trash"));
    EXPECT_EQ(mac.logDirectory(), home / QStringLiteral("Library/Logs/Sweepwell"));
}

TEST(MacPlatform, AdminScriptQuotesTheArgumentAsOneWord)
{
    // Backslashes are doubled before quotes are escaped.
    EXPECT_EQ(MacPlatform::adminScript(QStringLiteral("rm -rf"),
                                       QStringLiteral("/Library/Caches/a \"b\" \\c $d 'e'")),
              QStringLiteral("do shell script \"rm -rf \" & quoted form of "
                             "\"/Library/Caches/a \\\"b\\\" \\\\c $d 'e'\" with administrator "
                             "privileges"));
    MacPlatform mac;
    const auto invocation = mac.adminInvocation(QStringLiteral("tmutil deletelocalsnapshots"),
                                                QStringLiteral("2025-03-01-120000"));
    EXPECT_EQ(invocation.program, QStringLiteral("/usr/bin/osascript"));
    EXPECT_EQ(invocation.arguments.size(), 2);
    EXPECT_EQ(invocation.arguments.first(), QStringLiteral("-e"));
}

TEST(MacPlatform, FullDiskAccessProbeOpensTheDatabaseReadOnly)
{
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

    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "running with the capability to override permissions";
    tools.fullDiskAccessProbeFile = tree.path(QStringLiteral("TCC.db"));
    mac.setTools(tools);
    tree.makeUnreadable(QStringLiteral("TCC.db"));
    EXPECT_FALSE(mac.probeFullDiskAccess()) << "the file exists, but may not be opened";
}

#include "platform/LinuxPlatform.h"

#include "support/TempHome.h"
#include "support/TreeBuilder.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// What trash-cli, a real freedesktop client, lists in the user's trashes.
QString trashList()
{
    QProcess list;
    list.start(QStringLiteral("trash-list"), {});
    list.waitForFinished(60000);
    return QString::fromUtf8(list.readAllStandardOutput());
}

} // namespace

TEST(LinuxTrash, MovesIntoAFreshHomeTrashThatTrashCliLists)
{
    TempHome home;
    TreeBuilder tree(home / QStringLiteral("Library/Caches"));
    const QString item = tree.file(QStringLiteral("App Cache/data"), 100);
    LinuxPlatform linux;

    const Outcome outcome = linux.moveToTrash(tree.path(QStringLiteral("App Cache")));
    ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();
    EXPECT_FALSE(QFileInfo::exists(item));
    EXPECT_TRUE(QFileInfo::exists(home / QStringLiteral(".local/share/Trash/files/App Cache")));
    EXPECT_TRUE(trashList().contains(tree.path(QStringLiteral("App Cache"))));
}

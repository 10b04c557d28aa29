/*
 * Builds small trees in a temporary home, runs TreeRemover::removeChildren on them and checks both
 * what is left on disk and the Report, whose lastFailure reads "path: reason". The fixture keeps a
 * second tree outside the home and looks at it again after each test, so a followed link that
 * damages those files fails a test even where its body doesn't look there. The tests about swapped
 * folders give TreeRemover a callback that receives a path and changes the tree at that moment, so
 * the race happens at the same point in each run.
 */
#include "platform/fs/TreeRemover.h"

#include "support/TempHome.h"
#include "support/TreeBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that can't be opened gives the same empty result as an empty file, so callers compare
// with content that isn't empty.
QByteArray contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden brings in dot files, and System brings in dangling links and fifos; without them such
// leftovers would go unnoticed.
QStringList entries(const QString &folder) {
    QStringList names = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    return names;
}

// lstat looks at the link itself, so a dangling link counts too, where QFileInfo::exists would
// follow it and say no.
bool isLink(const QString &path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

// A Trash folder in a temporary home and, outside it, things that must
// survive every removal: a canary file and a folder with a file in it.
class TreeRemoverTest : public testing::Test {
protected:
    TreeRemoverTest()
        : trash(home / QStringLiteral(".Trash"))
        , outsideTree(QFileInfo(outsideDir.path()).canonicalFilePath()) {
        // The sizes 7 and 5 are repeated in TearDown and must be changed together.
        canary = outsideTree.file(QStringLiteral("canary"), 7);
        preciousFile = outsideTree.file(QStringLiteral("precious/file"), 5);
    }

    void TearDown() override {
        EXPECT_EQ(contents(canary), QByteArray(7, 'x')) << "the canary outside must survive";
        EXPECT_EQ(contents(preciousFile), QByteArray(5, 'x'))
            << "the folder outside must keep its file";
    }

    QString precious() const { return outsideTree.path(QStringLiteral("precious")); }

    // Members are initialised in this order, whatever the constructor's list says: trash needs
    // home and outsideTree needs outsideDir, so each must stay below the one it uses.
    TempHome home;
    TreeBuilder trash;
    QTemporaryDir outsideDir;
    TreeBuilder outsideTree;
    QString canary;
    QString preciousFile;
};

} // namespace

TEST_F(TreeRemoverTest, RemovesEveryChildAndNeverFollowsALink) {
    trash.file(QStringLiteral("file"), 10);
    trash.file(QStringLiteral(".hidden"), 1);
    trash.file(QStringLiteral("deep/a/b/c/d/file"), 10);
    trash.file(QStringLiteral("deep/.DS_Store"), 1);
    trash.dir(QStringLiteral("empty"));
    trash.file(QStringLiteral("line\nbreak"), 1);
    // The links lead to a file, to a folder (at the top and deeper down) and to nothing. Each must
    // go as a link, with its target left for TearDown to find.
    trash.symlink(QStringLiteral("link-to-file"), canary);
    trash.symlink(QStringLiteral("link-to-folder"), precious());
    trash.symlink(QStringLiteral("deep/a/link-to-folder"), precious());
    trash.symlink(QStringLiteral("dangling"), precious() + QStringLiteral("/gone"));
    trash.file(QStringLiteral(".DS_Store"), 3);
    ASSERT_EQ(::mkfifo(QFile::encodeName(trash.path(QStringLiteral("fifo"))).constData(), 0600), 0);
    // A name that is not UTF-8 is removed by its bytes.
    const QByteArray raw = QFile::encodeName(trash.path(QString())) + "/not-utf8-\xff\xfe";
    // Made with open because a QString can't be relied on to carry these two bytes unchanged.
    const int fd = ::open(raw.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);

    // The names to keep count at the top level only, so deep/.DS_Store must go with its folder.
    const TreeRemover::Report outcome =
        TreeRemover().removeChildren(trash.path(QString()), {".DS_Store"});
    EXPECT_TRUE(outcome.ok()) << outcome.lastFailure.toStdString();
    EXPECT_EQ(entries(trash.path(QString())), QStringList{QStringLiteral(".DS_Store")})
        << "only the .DS_Store at the top stays";
    // Asked by raw bytes, since a listing in QStrings may not show this name.
    EXPECT_NE(::access(raw.constData(), F_OK), 0);
}

TEST_F(TreeRemoverTest, AFolderReachedThroughALinkedParentIsEmptiedAndKept) {
    trash.file(QStringLiteral("folder/file"), 10);
    // Here only an earlier part of the path is a link; its last part, .Trash, is a real folder, so
    // the removal is allowed.
    const QString link = home / QStringLiteral("home-link");
    ASSERT_TRUE(QFile::link(home.path(), link));
    EXPECT_TRUE(TreeRemover().removeChildren(link + QStringLiteral("/.Trash")).ok());
    EXPECT_TRUE(entries(trash.path(QString())).isEmpty());
    EXPECT_TRUE(QFileInfo(trash.path(QString())).isDir());
}

TEST_F(TreeRemoverTest, ALinkInTheFolderItselfIsRefused) {
    trash.file(QStringLiteral("folder/file"), 10);
    const QString link = home / QStringLiteral("trash-link");
    ASSERT_TRUE(QFile::link(trash.path(QString()), link));
    // This time the last part of the path is the link, which is refused before anything behind it
    // is touched.
    const TreeRemover::Report outcome = TreeRemover().removeChildren(link);
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.lastFailure, link + QStringLiteral(": is a symbolic link"));
    EXPECT_TRUE(QFileInfo::exists(trash.path(QStringLiteral("folder/file"))));
    EXPECT_TRUE(isLink(link));
}

TEST_F(TreeRemoverTest, AFolderThatDoesNotExistHasNothingToRemove) {
    EXPECT_TRUE(TreeRemover().removeChildren(home / QStringLiteral("nothing-here")).ok());
}

TEST_F(TreeRemoverTest, ChildrenThatCannotBeRemovedStayAndTheOthersGo) {
    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "running with the capability to override permissions";
    // Five children; the second and fourth (in listing order) hold a
    // read-only folder of another user whose file cannot be removed.
    const QStringList names{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"),
                            QStringLiteral("four"), QStringLiteral("five")};
    for (const QString &name : names)
        trash.file(name + QStringLiteral("/inner/file"), 1);
    // Unsorted, to get the order in which the folder itself yields its names; the expected last
    // failure below depends on the remover going in that order.
    const QStringList listed =
        QDir(trash.path(QString()))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Unsorted);
    ASSERT_EQ(listed.size(), 5);
    // Positions 1 and 3 of 0 to 4 leave a removable child before, between and after the failures,
    // so stopping at either failure would show.
    const QStringList locked{listed.at(1), listed.at(3)};
    for (const QString &name : locked) {
        const QByteArray inner = QFile::encodeName(trash.path(name + QStringLiteral("/inner")));
        // An owner may make a read-only folder writable again, so the mode alone would not surely
        // block the removal.
        if (::chown(inner.constData(), ::getuid() + 4242, ::getgid()) != 0)
            GTEST_SKIP() << "cannot give a folder to another user here";
        // 0555 still lets the remover list and enter the folder, but not unlink the file in it.
        ASSERT_EQ(::chmod(inner.constData(), 0555), 0);
    }

    const TreeRemover::Report outcome = TreeRemover().removeChildren(trash.path(QString()));
    EXPECT_FALSE(outcome.ok());
    // The folders above the file can't go either, as they aren't empty, yet the report must name
    // the file that caused it.
    EXPECT_EQ(outcome.lastFailure,
              trash.path(listed.at(3) + QStringLiteral("/inner/file: Permission denied")))
        << "the last failure's description";
    EXPECT_EQ(entries(trash.path(QString())), ([&] {
                  QStringList sorted = locked;
                  sorted.sort();
                  return sorted;
              }()));
    for (const QString &name : locked) {
        EXPECT_TRUE(QFileInfo::exists(trash.path(name + QStringLiteral("/inner/file"))));
        ::chown(QFile::encodeName(trash.path(name + QStringLiteral("/inner"))).constData(),
                ::getuid(), ::getgid());
        // Ownership has to come back first, because a mode can normally be changed only by the
        // owner.
        trash.restoreAccess(name + QStringLiteral("/inner"));
    }
}

TEST_F(TreeRemoverTest, AFolderThatCannotBeListedIsAFailure) {
    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "running with the capability to override permissions";
    trash.file(QStringLiteral("file"), 1);
    trash.makeUnreadable(QString());
    const TreeRemover::Report outcome = TreeRemover().removeChildren(trash.path(QString()));
    // Access returns before the checks, as the last one looks inside the folder.
    trash.restoreAccess(QString());
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.lastFailure, trash.path(QString()) + QStringLiteral(": Permission denied"));
    EXPECT_TRUE(QFileInfo::exists(trash.path(QStringLiteral("file"))));
}

TEST_F(TreeRemoverTest, AFolderSwappedForALinkIsNotFollowed) {
    // Just before the remover opens "victim", it is moved away and a link
    // to the folder outside takes its place.
    trash.file(QStringLiteral("victim/file"), 1);
    trash.file(QStringLiteral("other/file"), 1);
    const QString victim = trash.path(QStringLiteral("victim"));
    const QString movedAway = home / QStringLiteral("victim-moved");
    int swaps = 0;
    const TreeRemover remover([&](const QString &path) {
        if (path != victim)
            return;
        ++swaps;
        // A failed ASSERT leaves only this callback, not the test, so the checks after the removal
        // still run.
        ASSERT_TRUE(QDir().rename(victim, movedAway));
        ASSERT_TRUE(QFile::link(precious(), victim));
    });

    const TreeRemover::Report outcome = remover.removeChildren(trash.path(QString()));
    // Zero would mean that the race never took place and the test proved nothing; two would mean
    // that the path was tried again.
    EXPECT_EQ(swaps, 1);
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.lastFailure, victim + QStringLiteral(": changed while it was being removed"));
    EXPECT_TRUE(isLink(victim));
    EXPECT_FALSE(QFileInfo::exists(trash.path(QStringLiteral("other"))))
        << "the other children are still removed";
}

TEST_F(TreeRemoverTest, AFolderSwappedForAnotherFolderIsNotEntered) {
    // The folder that takes the examined one's place is a different folder
    // (here brought in from outside): it is refused, not emptied.
    trash.file(QStringLiteral("victim/file"), 1);
    const QString victim = trash.path(QStringLiteral("victim"));
    const QString decoy = outsideTree.file(QStringLiteral("decoy/keep"), 4);
    const TreeRemover remover([&](const QString &path) {
        if (path != victim)
            return;
        // The newcomer is a real folder, so refusing links is not enough: the remover must notice
        // that it isn't the folder it examined.
        ASSERT_TRUE(QDir().rename(victim, home / QStringLiteral("victim-moved")));
        ASSERT_TRUE(QDir().rename(outsideTree.path(QStringLiteral("decoy")), victim));
    });

    const TreeRemover::Report outcome = remover.removeChildren(trash.path(QString()));
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.lastFailure, victim + QStringLiteral(": changed while it was being removed"));
    EXPECT_EQ(contents(victim + QStringLiteral("/keep")), QByteArray(4, 'x'));
}

TEST_F(TreeRemoverTest, AnOpenedFolderIsRemovedThroughItsDescriptorNotItsName) {
    // While the remover is inside "top", "top" is moved away and a link to
    // the folder outside takes its name. The remover goes on in the folder
    // it opened and never removes through the link.
    trash.file(QStringLiteral("top/mid/file"), 1);
    const QString top = trash.path(QStringLiteral("top"));
    const QString movedAway = home / QStringLiteral("top-moved");
    const TreeRemover remover([&](const QString &path) {
        // Waiting for top/mid means that top has already been opened when its name is taken over.
        if (path != top + QStringLiteral("/mid"))
            return;
        ASSERT_TRUE(QDir().rename(top, movedAway));
        ASSERT_TRUE(QFile::link(precious(), top));
    });

    const TreeRemover::Report outcome = remover.removeChildren(trash.path(QString()));
    EXPECT_FALSE(outcome.ok());
    // The failure is about top, not mid: mid goes through the open folder, and only the final
    // removal of top by name meets the link.
    EXPECT_EQ(outcome.lastFailure, top + QStringLiteral(": changed while it was being removed"));
    EXPECT_TRUE(isLink(top));
    EXPECT_TRUE(entries(movedAway).isEmpty()) << "the opened folder itself was emptied";
}

/*
 * Builds small folder trees in a temporary home and checks what ScanListing reports about them:
 * the full child paths, the bare entry names, and whether a path lies inside a folder. The listing
 * tests create the files first and then compare the result with a reference listing or a fixed
 * list of names. The last test needs its links in place before it asks, since the verdict depends
 * on where they lead.
 */
#include "core/scan/ScanListing.h"
#include "platform/FileSystem.h"

#include "ScanTestSupport.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

#include <gtest/gtest.h>

using namespace ScanTestSupport;

TEST(ScanListing, ListsLikeImmediateChildrenInTheSameOrder) {
    TempHome home;
    TreeBuilder tree(home / QStringLiteral("folder"));
    for (const QString &name :
         {QStringLiteral("b"), QStringLiteral(".hidden"), QStringLiteral("a b 'c' \"d\""),
          QStringLiteral("line\nbreak"), QStringLiteral("caf\u00e9"), QStringLiteral("cafe\u0301"),
          QStringLiteral("\ufffd-real")})
        tree.file(name, 10);
    tree.dir(QStringLiteral("sub"));
    tree.file(QStringLiteral(".DS_Store"), 10);

    // Both sides are lists, so order counts as well as content. The child paths omit .DS_Store,
    // while the entry names checked next still hold it.
    EXPECT_EQ(ScanListing::childPaths(tree.path({})), immediateChildren(tree.path({})))
        << "every name here is valid UTF-8, so nothing but .DS_Store is left out";
    EXPECT_TRUE(ScanListing::entryNames(tree.path({})).contains(QStringLiteral(".DS_Store")));
    // Seven names from the loop, "sub" and .DS_Store make 9. The composed and decomposed spellings
    // of "café" must therefore exist as two files.
    EXPECT_EQ(ScanListing::entryNames(tree.path({})).size(), 9);
}

TEST(ScanListing, LeavesOutNamesThatAreNotValidFileNameText) {
    TempHome home;
    TreeBuilder tree(home / QStringLiteral("folder"));
    tree.file(QStringLiteral("plain"), 10);
    // "bad\xff" would be decoded as "bad\ufffd", a different file; the
    // genuine "bad\ufffd" next to it must still be listed, and once.
    writeRawNamedFile(tree.path({}), QByteArray("bad\xff", 4), 10);
    // The byte C3 opens a two-byte UTF-8 sequence, but "(" cannot continue one, so the name is
    // invalid.
    writeRawNamedFile(tree.path({}), QByteArray("\xc3(latin1", 8), 10);
    tree.file(QStringLiteral("bad\ufffd"), 10);

    QStringList names = ScanListing::entryNames(tree.path({}));
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("bad\ufffd"), QStringLiteral("plain")}));
}

TEST(ScanListing, MissingFileAndUnreadableFoldersGiveNothing) {
    TempHome home;
    TreeBuilder tree(home.path());
    tree.file(QStringLiteral("file"), 10);
    tree.file(QStringLiteral("locked/inside"), 10);
    EXPECT_TRUE(ScanListing::entryNames(home / QStringLiteral("missing")).isEmpty());
    EXPECT_TRUE(ScanListing::entryNames(home / QStringLiteral("file")).isEmpty());
    // The checks above need no permissions and have already run. Where permissions are not
    // enforced, the locked folder would still be readable.
    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "running with the capability to override permissions";
    tree.makeUnreadable(QStringLiteral("locked"));
    // A failed EXPECT does not leave the test, so access is restored either way.
    EXPECT_TRUE(ScanListing::entryNames(home / QStringLiteral("locked")).isEmpty());
    tree.restoreAccess(QStringLiteral("locked"));
}

TEST(ScanListing, StaysInsideJudgesResolvedPaths) {
    TempHome home;
    TreeBuilder tree(home.path());
    tree.file(QStringLiteral("root/file"), 10);
    tree.file(QStringLiteral("root/sub/inner"), 10);
    tree.file(QStringLiteral("rootSibling/x"), 10);
    tree.file(QStringLiteral("outside/x"), 10);
    tree.symlink(QStringLiteral("root/toOutside"), home / QStringLiteral("outside"));
    tree.symlink(QStringLiteral("root/toSub"), home / QStringLiteral("root/sub"));
    tree.symlink(QStringLiteral("root/toSibling"), home / QStringLiteral("rootSibling/x"));
    // A relative target is resolved from the link's own folder, so this link is root itself.
    tree.symlink(QStringLiteral("root/toRoot"), QStringLiteral("."));
    tree.symlink(QStringLiteral("root/dangling"), home / QStringLiteral("root/none"));
    tree.symlink(QStringLiteral("linkedRoot"), home / QStringLiteral("root"));

    const QString root = home / QStringLiteral("root");
    struct Case {
        QString path;
        QString folder;
        bool inside;
    };
    // A link counts by its target: toSub is inside, toOutside is not. A missing target or file can
    // still be inside. The folder is not inside itself, whether named directly, through toRoot or
    // as "sub/..". "rootSibling" begins with the text "root", so comparing bare prefixes would
    // wrongly accept it. The linkedRoot cases show that both arguments are resolved.
    const Case cases[] = {
        {root + QStringLiteral("/file"), root, true},
        {root + QStringLiteral("/sub"), root, true},
        {root + QStringLiteral("/toSub"), root, true},
        {root + QStringLiteral("/dangling"), root, true},
        {root + QStringLiteral("/not-there"), root, true},
        {root + QStringLiteral("/toOutside"), root, false},
        {root + QStringLiteral("/toSibling"), root, false},
        {root + QStringLiteral("/toRoot"), root, false},
        {root + QStringLiteral("/sub/.."), root, false},
        {root, root, false},
        {home / QStringLiteral("linkedRoot/file"), root, true},
        {root + QStringLiteral("/file"), home / QStringLiteral("linkedRoot"), true},
        {home / QStringLiteral("rootSibling/x"), root, false},
        {QStringLiteral("/file"), QStringLiteral("/"), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ScanListing::staysInside(c.path, c.folder), c.inside)
            << c.path.toStdString() << " in " << c.folder.toStdString();
}

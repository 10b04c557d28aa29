/*
 * Builds small folder trees on disk, runs the ScanHelpers scanners over them and compares the
 * cleanup items they return with items put together by hand. Expected sizes come from du on the
 * same tree, so a tree has to be complete before its expected items are measured, and both lists
 * go through describe() to be compared. Scanners that take no path find their folders through the
 * home that TempHome provides. Where sizes can tie, the expected order is taken from the file
 * system's own listing. Tests that lock folders first check that permissions are enforced, and
 * give access back before they end.
 */
#include "core/scan/ScanHelpers.h"
#include "platform/FileSystem.h"
#include "platform/Formatting.h"
#include "platform/MacPlatform.h"
#include "platform/Platform.h"

#include "ScanTestSupport.h"
#include "support/FakeTool.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

#include <QFile>

#include <memory>

#include <gtest/gtest.h>

using namespace ScanTestSupport;

namespace {

// `names` in the order in which the file system lists them inside `folder`:
// the order items of equal size keep.
QStringList inListingOrder(const QString &folder, const QStringList &names) {
    // Walks the folder's listing and keeps the wanted names as they come up, so the order of
    // `names` itself has no influence on the result.
    QStringList ordered;
    for (const QString &child : immediateChildren(folder)) {
        if (names.contains(lastPathComponent(child)))
            ordered.append(lastPathComponent(child));
    }
    // A name that the folder doesn't list fails the test here, instead of quietly shortening the
    // expected list.
    EXPECT_EQ(ordered.size(), names.size());
    return ordered;
}

// Items for the children `names` of `folder`, sized by the real du.
QList<CleanupItem> childItems(const QString &folder, const QStringList &names,
                              const CleanupAction &action) {
    // The items keep the order of `names`; nothing is sorted here. A caller either passes names
    // already in the expected order or runs the result through sortedBySize.
    QList<CleanupItem> items;
    for (const QString &name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        // The size is taken at the moment of the call, so files added to the tree later are not
        // reflected in an item already built.
        items.append(pathItem(path, name, duBytes(path), action));
    }
    return items;
}

// Creates the file or replaces its contents. The ASSERT needs a function returning void, and on
// failure it leaves only this helper: the calling test is marked as failed but runs on. The file
// is closed when the function returns, so its bytes are written before du measures it.
void writeFile(const QString &path, const QByteArray &data) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(data);
}

// A path relative to the temporary home. Many file systems keep a short link target in the inode,
// where the link takes no block and measures 0; a scanner would then drop the link for its size
// and the test would prove nothing about where it leads.
const QString longLinkTarget = QStringLiteral(
    "outside/a-name-long-enough-that-a-symbolic-link-to-it-needs-a-block-of-its-own-on-disk");

} // namespace

// Sorting must be stable: d (12288) comes first, then b and e (8192 each), then a, c and f (4096
// each), with equal sizes left in the order they were added. The items have no path, so the order
// can rest on nothing from the disk.
TEST(SizeOrder, LargestFirstAndStableForEqualSizes) {
    QList<CleanupItem> items;
    for (const auto &[id, size] :
         {std::pair{"a", 4096}, std::pair{"b", 8192}, std::pair{"c", 4096}, std::pair{"d", 12288},
          std::pair{"e", 8192}, std::pair{"f", 4096}})
        items.append({QLatin1String(id), QLatin1String(id), std::nullopt, size,
                      CleanupActions::Trash{}, true});
    QStringList order;
    for (const CleanupItem &item : ScanHelpers::sortedBySize(items))
        order.append(item.id);
    EXPECT_EQ(order, (QStringList{QStringLiteral("d"), QStringLiteral("b"), QStringLiteral("e"),
                                  QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("f")}));
}

// The expected list leaves out two of the children made here: "zero-length", which measures 0, and
// ".DS_Store", which would otherwise lead the list with its 60000 bytes. ".hidden-cache" stays, so
// a leading dot alone is no reason to skip a child.
TEST(ItemsFromChildren, MeasuresEveryChildAndOrdersBySize) {
    TempHome home;
    TreeBuilder tree(home / QStringLiteral("Caches"));
    tree.file(QStringLiteral("zero-length"), 0);
    tree.file(QStringLiteral("small"), 100);
    // One byte more than three 4 KiB blocks, so the file takes four such blocks. The data sits two
    // levels down, so the child has to be measured as a whole tree.
    tree.file(QStringLiteral("big folder/inner/data"), 3 * 4096 + 1);
    tree.file(QStringLiteral("equal-one"), 5000);
    tree.file(QStringLiteral("equal-two"), 5000);
    tree.file(QStringLiteral("linked/original"), 40 * 1024);
    tree.hardlink(QStringLiteral("linked/second-name"), QStringLiteral("linked/original"));
    tree.file(QStringLiteral("name with 'quotes' \"and\" spaces"), 24 * 1024);
    // Quotes, spaces and a line break in names catch a scanner that would split or unquote du's
    // output as plain lines of text.
    tree.file(QStringLiteral("line\nbreak"), 28 * 1024);
    tree.file(QStringLiteral(".DS_Store"), 60000);
    tree.file(QStringLiteral(".hidden-cache"), 32 * 1024 + 1);
    const QString folder = tree.path({});

    // Hard-linked data is counted once inside one tree.
    EXPECT_LT(duBytes(tree.path(QStringLiteral("linked"))), 2 * 40 * 1024);

    // Written out from largest to smallest, for example 32 * 1024 + 1 bytes (nine 4 KiB blocks,
    // 36864) ahead of 28 * 1024 (seven, 28672). The comparison thus checks the scanner's sorting
    // without using sortedBySize.
    QStringList order{
        QStringLiteral("linked"), QStringLiteral(".hidden-cache"), QStringLiteral("line\nbreak"),
        QStringLiteral("name with 'quotes' \"and\" spaces"), QStringLiteral("big folder")};
    // Both files hold 5000 bytes and measure the same, so only the listing decides which comes
    // first, and that differs between file systems.
    order += inListingOrder(folder, {QStringLiteral("equal-one"), QStringLiteral("equal-two")});
    order += QStringLiteral("small");

    // The action is only carried along into the items; which children are found, and in what
    // order, must be the same for both.
    const CleanupAction actions[] = {CleanupActions::Trash{},
                                     CleanupActions::AdminPermanentDelete{}};
    for (const CleanupAction &action : actions) {
        const QList<CleanupItem> expected = childItems(folder, order, action);
        EXPECT_EQ(describe(ScanHelpers::itemsFromChildren(folder, action)), describe(expected));
        EXPECT_EQ(describe(ScanHelpers::itemsFromChildren(folder + QLatin1Char('/'), action)),
                  describe(expected))
            << "a trailing separator changes nothing";
    }
}

// Three entries must not appear: a link leading out of the folder, a dangling link, and a file
// whose name is not valid UTF-8. A link whose target lies inside the scanned folder is treated as
// an ordinary child and appears if it measures more than 0.
TEST(ItemsFromChildren, OffersNothingThatLeadsElsewhereOrHasAnUnrepresentableName) {
    TempHome home;
    TreeBuilder tree(home.path());
    tree.file(longLinkTarget + QStringLiteral("/precious"), 9000);
    tree.file(QStringLiteral("Caches/kept/data"), 5000);
    tree.symlink(QStringLiteral("Caches/link-out"), tree.path(longLinkTarget));
    tree.symlink(QStringLiteral("Caches/link-to-sibling-with-a-long-enough-name-to-need-a-block"),
                 tree.path(QStringLiteral("Caches/kept")));
    tree.symlink(QStringLiteral("Caches/dangling"), tree.path(QStringLiteral("nowhere")));
    // The length is given so that exactly four bytes, the last of them 0xff, become the name.
    // Decoding them gives the same text as the name of the next file, so a scanner going through
    // QString would offer that other file twice.
    writeRawNamedFile(tree.path(QStringLiteral("Caches")), QByteArray("bad\xff", 4), 9000);
    // Read through QString, "bad\xff" would turn into this file's name.
    tree.file(QStringLiteral("Caches/bad\ufffd"), 9000);
    ASSERT_GT(duBytes(tree.path(QStringLiteral("Caches/link-out"))), 0)
        << "the link must measure more than 0 to be a trap";

    QStringList names{QStringLiteral("kept"), QStringLiteral("bad\ufffd")};
    // du measures the link itself and not its target. Whether that is more than 0 depends on how
    // the file system stores link targets, so the expectation is settled at run time.
    const qint64 insideLinkSize = duBytes(tree.path(
        QStringLiteral("Caches/link-to-sibling-with-a-long-enough-name-to-need-a-block")));
    if (insideLinkSize > 0)
        names.append(QStringLiteral("link-to-sibling-with-a-long-enough-name-to-need-a-block"));
    names = inListingOrder(tree.path(QStringLiteral("Caches")), names);
    const QList<CleanupItem> found = ScanHelpers::itemsFromChildren(
        tree.path(QStringLiteral("Caches")), CleanupActions::Trash{});
    EXPECT_EQ(describe(found),
              describe(ScanHelpers::sortedBySize(childItems(tree.path(QStringLiteral("Caches")),
                                                            names, CleanupActions::Trash{}))));
}

// A folder that can't be scanned is no error to the caller, just an empty list. The same goes for
// a path that is a plain file and for a folder holding nothing but a .DS_Store.
TEST(ItemsFromChildren, MissingOrUnreadableGivesNothing) {
    TempHome home;
    TreeBuilder tree(home.path());
    tree.file(QStringLiteral("a-file"), 5000);
    tree.file(QStringLiteral("only-ds-store/.DS_Store"), 5000);
    tree.file(QStringLiteral("locked/child/data"), 5000);
    tree.file(QStringLiteral("partly/readable/data"), 5000);
    tree.file(QStringLiteral("partly/locked-inside/secret/data"), 5000);

    for (const QString &folder :
         {QStringLiteral("missing"), QStringLiteral("a-file"), QStringLiteral("only-ds-store")})
        EXPECT_TRUE(
            ScanHelpers::itemsFromChildren(tree.path(folder), CleanupActions::Trash{}).isEmpty())
            << folder.toStdString();

    // Root, for one, can read folders whatever their mode bits say, so the locked cases would not
    // fail as intended. The checks above need no locking and have already run by now.
    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "running with the capability to override permissions";
    tree.makeUnreadable(QStringLiteral("locked"));
    tree.makeUnreadable(QStringLiteral("partly/locked-inside/secret"));
    EXPECT_TRUE(
        ScanHelpers::itemsFromChildren(tree.path(QStringLiteral("locked")), CleanupActions::Trash{})
            .isEmpty());
    // du fails on a tree it cannot read in full, so that child measures 0.
    EXPECT_EQ(describe(ScanHelpers::itemsFromChildren(tree.path(QStringLiteral("partly")),
                                                      CleanupActions::Trash{})),
              describe(childItems(tree.path(QStringLiteral("partly")), {QStringLiteral("readable")},
                                  CleanupActions::Trash{})));
    // The checks between locking and restoring are EXPECTs, not ASSERTs, so a failure can't return
    // early and leave behind folders that can't be listed, and so can't be emptied or deleted.
    tree.restoreAccess(QStringLiteral("partly/locked-inside/secret"));
    tree.restoreAccess(QStringLiteral("locked"));
}

// Only the mail and notes containers give an item. Each is labelled with the container's folder
// name but points to, and is sized by, its Data/Library/Caches alone: the 90000 bytes in the mail
// container's Documents don't count.
TEST(SandboxedAppCaches, OneItemPerContainerCachesFolder) {
    FakeTools fakes;
    TempHome home;
    TreeBuilder tree(home / QStringLiteral("Library/Containers"));
    tree.file(QStringLiteral("com.example.mail/Data/Library/Caches/mail.db"), 30000);
    tree.file(QStringLiteral("com.example.mail/Data/Documents/inbox"), 90000);
    tree.file(QStringLiteral("com.example.notes/Data/Library/Caches/n.db"), 9000);
    tree.dir(QStringLiteral("com.example.nocache/Data/Library"));
    tree.dir(QStringLiteral("com.example.zero/Data/Library/Caches"));
    tree.file(QStringLiteral("com.example.linked/Data/Library/Preferences/p.plist"), 100);
    // A second builder rooted at the home, because the link's target has to lie outside
    // Containers. It holds 9000 bytes, which would show up if the scanner followed the link.
    TreeBuilder(home.path()).file(longLinkTarget + QStringLiteral("/x"), 9000);
    tree.symlink(QStringLiteral("com.example.linked/Data/Library/Caches"), home / longLinkTarget);
    tree.file(QStringLiteral(".DS_Store"), 6000);
    tree.file(QStringLiteral("stray-file"), 6000);
    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "an unmeasurable folder needs enforced permissions";
    // An empty folder can still take a block of its own, so being empty is not enough to measure
    // 0. The guard has to stay alive until the scan at the end.
    MeasuresZero zero({tree.path(QStringLiteral("com.example.zero/Data/Library/Caches"))});

    QList<CleanupItem> expected;
    for (const QString &container :
         {QStringLiteral("com.example.mail"), QStringLiteral("com.example.notes")}) {
        const QString caches = tree.path(container + QStringLiteral("/Data/Library/Caches"));
        expected.append(pathItem(caches, container, duBytes(caches), CleanupActions::Trash{}));
    }
    EXPECT_EQ(describe(ScanHelpers::sandboxedAppCaches()), describe(expected));
}

// The folders of the different platforms are merged before sorting: the xrOS one (40000 bytes)
// leads, followed by the iOS one with 20000. The macOS folder yields no item, although its 90000
// bytes would put it first.
TEST(DeviceSupportItems, VersionFoldersOfAllFourPlatformsInOneSizeOrder) {
    TempHome home;
    TreeBuilder tree(home / QStringLiteral("Library/Developer/Xcode"));
    tree.file(QStringLiteral("iOS DeviceSupport/17.4 (21E219)/Symbols/dyld"), 20000);
    tree.file(QStringLiteral("iOS DeviceSupport/16.4 (20E247)/Symbols/dyld"), 5000);
    tree.file(QStringLiteral("iOS DeviceSupport/.DS_Store"), 90000);
    tree.file(QStringLiteral("watchOS DeviceSupport/10.4 (21T216)/Symbols/dyld"), 5000);
    tree.file(QStringLiteral("xrOS DeviceSupport/1.1 (21O211)/Symbols/dyld"), 40000);
    tree.file(QStringLiteral("macOS DeviceSupport/14.4/Symbols/dyld"), 90000);

    // The iOS and watchOS folders of equal size come out iOS first.
    ASSERT_EQ(duBytes(tree.path(QStringLiteral("iOS DeviceSupport/16.4 (20E247)"))),
              duBytes(tree.path(QStringLiteral("watchOS DeviceSupport/10.4 (21T216)"))));
    // Labels are the version folder's name alone, such as "17.4 (21E219)", so the platform can be
    // told only from the path.
    QList<CleanupItem> expected;
    for (const QString &relative : {QStringLiteral("xrOS DeviceSupport/1.1 (21O211)"),
                                    QStringLiteral("iOS DeviceSupport/17.4 (21E219)"),
                                    QStringLiteral("iOS DeviceSupport/16.4 (20E247)"),
                                    QStringLiteral("watchOS DeviceSupport/10.4 (21T216)")})
        expected.append(pathItem(tree.path(relative), lastPathComponent(relative),
                                 duBytes(tree.path(relative)), CleanupActions::Trash{}));
    EXPECT_EQ(describe(ScanHelpers::deviceSupportItems()), describe(expected));
}

// Covers how a label is chosen: a device or product name followed by the date, the name alone when
// the date is not a real date value, and the folder's name when the plist is missing, corrupt or
// has an array at the top.
TEST(BackupItems, LabelledFromTheirInfoPlist) {
    FakeTools fakes;
    TempHome home;
    TreeBuilder tree(home / QStringLiteral("Library/Application Support/MobileSync/Backup"));
    struct Backup {
        QString folder;
        const char *fixture; // nullptr: no Info.plist
        qint64 padding;
        QString label;
    };
    // The expected dates go through the same formatter as the labels, so the test pins down the
    // moment read from the plist and not how a date is written.
    const QString marchFifth = Formatting::mediumDate(
        QDateTime::fromString(QStringLiteral("2024-03-05T14:30:00Z"), Qt::ISODate));
    const QString novemberTwentieth = Formatting::mediumDate(
        QDateTime::fromString(QStringLiteral("2023-11-20T08:05:00Z"), Qt::ISODate));
    // The padding falls from row to row by at least 10000 bytes, far more than rounding to 4 KiB
    // blocks can shift, so the table's order is also the expected size order.
    const Backup backups[] = {
        {QStringLiteral("00008110-000A1B2C3D4E5F60"), "backup-info-complete.plist", 90000,
         QStringLiteral("Ann\u2019s iPhone — ") + marchFifth},
        {QStringLiteral("00008027-0019195E0A88002E"), "backup-info-product-only.plist", 70000,
         QStringLiteral("iPad Air — ") + novemberTwentieth},
        {QStringLiteral("no-info-plist"), nullptr, 50000, QStringLiteral("no-info-plist")},
        {QStringLiteral("corrupt-info"), "backup-info-corrupt.plist", 30000,
         QStringLiteral("corrupt-info")},
        {QStringLiteral("date-as-text"), "backup-info-date-as-text.plist", 20000,
         QStringLiteral("Work Phone")},
        {QStringLiteral("array-at-top"), "backup-info-array-top.plist", 10000,
         QStringLiteral("array-at-top")},
    };
    QList<CleanupItem> expected;
    for (const Backup &backup : backups) {
        tree.file(backup.folder + QStringLiteral("/Manifest.db"), backup.padding);
        if (backup.fixture)
            writeFile(tree.path(backup.folder + QStringLiteral("/Info.plist")),
                      fixture(QLatin1String(backup.fixture)));
        // Measured after Info.plist is written, because the plist counts towards the backup's size
        // too.
        expected.append(pathItem(tree.path(backup.folder), backup.label,
                                 duBytes(tree.path(backup.folder)), CleanupActions::Trash{}));
    }
    // A backup that measures nothing is dropped, whatever its label.
    tree.dir(QStringLiteral("measures-nothing"));
    // A complete plist would supply a good label, so if this backup is missing from the result,
    // its size is the reason.
    writeFile(tree.path(QStringLiteral("measures-nothing/Info.plist")),
              fixture(QStringLiteral("backup-info-complete.plist")));
    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "an unmeasurable folder needs enforced permissions";
    MeasuresZero zero({tree.path(QStringLiteral("measures-nothing"))});

    EXPECT_EQ(describe(ScanHelpers::backupItems()), describe(expected));
}

// The first half turns a text fixture into a binary plist and expects the very label that the text
// form gives. The second half adds a backup whose plist can't be read and expects it after the
// binary one, with 10000 bytes against 30000.
TEST(BackupItems, BinaryAndUnreadableInfoPlists) {
    TempHome home;
    TreeBuilder tree(home / QStringLiteral("Library/Application Support/MobileSync/Backup"));
    tree.file(QStringLiteral("binary/Manifest.db"), 30000);
    writeFile(tree.path(QStringLiteral("binary/Info.plist")),
              binaryPropertyList(fixture(QStringLiteral("backup-info-product-only.plist"))));
    const CleanupItem binary = pathItem(
        tree.path(QStringLiteral("binary")),
        QStringLiteral("iPad Air — ") + Formatting::mediumDate(QDateTime::fromString(
                                            QStringLiteral("2023-11-20T08:05:00Z"), Qt::ISODate)),
        duBytes(tree.path(QStringLiteral("binary"))), CleanupActions::Trash{});
    EXPECT_EQ(describe(ScanHelpers::backupItems()), describe(QList<CleanupItem>{binary}));

    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "running with the capability to override permissions";
    tree.file(QStringLiteral("unreadable/Manifest.db"), 10000);
    writeFile(tree.path(QStringLiteral("unreadable/Info.plist")),
              fixture(QStringLiteral("backup-info-complete.plist")));
    // Only the file is locked, not its folder. du needs a file's metadata and not its contents, so
    // the backup can still be measured; a locked folder would make du fail.
    tree.makeUnreadable(QStringLiteral("unreadable/Info.plist"));
    const CleanupItem unreadable =
        pathItem(tree.path(QStringLiteral("unreadable")), QStringLiteral("unreadable"),
                 duBytes(tree.path(QStringLiteral("unreadable"))), CleanupActions::Trash{});
    EXPECT_EQ(describe(ScanHelpers::backupItems()),
              describe(QList<CleanupItem>{binary, unreadable}))
        << "an unreadable Info.plist costs only the label";
    tree.restoreAccess(QStringLiteral("unreadable/Info.plist"));
}

// The first scan runs before any Backup folder exists. The second finds one with a 5000-byte
// backup inside, so the empty result there comes from the lock and not from a lack of backups.
TEST(BackupItems, MissingOrUnreadableFolderGivesNothing) {
    TempHome home;
    EXPECT_TRUE(ScanHelpers::backupItems().isEmpty());
    TreeBuilder tree(home / QStringLiteral("Library/Application Support/MobileSync"));
    tree.file(QStringLiteral("Backup/one/Manifest.db"), 5000);
    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "running with the capability to override permissions";
    tree.makeUnreadable(QStringLiteral("Backup"));
    EXPECT_TRUE(ScanHelpers::backupItems().isEmpty());
    tree.restoreAccess(QStringLiteral("Backup"));
}

// The result is not sorted by size: the home Trash leads with 5000 bytes although the one on
// Backup holds 90000. Volumes without .Trashes, with an empty one or with one whose contents
// measure 0 are left out.
TEST(TrashFolders, HomeTrashFirstThenEveryVolumeInListingOrder) {
    FakeTools fakes;
    TempHome home;
    TreeBuilder tree(home.path());
    const QString homeTrash = tree.dir(QStringLiteral("HomeTrash"));
    tree.file(QStringLiteral("HomeTrash/old.pdf"), 5000);
    const QString volumes = tree.dir(QStringLiteral("Volumes"));
    tree.file(QStringLiteral("Volumes/Backup/.Trashes/501/big.mov"), 90000);
    tree.file(QStringLiteral("Volumes/Photos/.Trashes/501/a.jpg"), 20000);
    tree.file(QStringLiteral("Volumes/Unmeasurable/.Trashes/501/b.jpg"), 20000);
    tree.dir(QStringLiteral("Volumes/Empty/.Trashes"));
    tree.file(QStringLiteral("Volumes/NoTrash/file"), 5000);
    tree.file(QStringLiteral("Volumes/.DS_Store"), 5000);
    tree.file(QStringLiteral("elsewhere/.Trashes/x"), 30000);
    // A volume that is a link counts when its Trash still lies under the
    // volumes folder, like any other entry; one leading out of it does not.
    tree.symlink(QStringLiteral("Volumes/Alias"), volumes + QStringLiteral("/Photos"));
    // The target does contain a .Trashes with 30000 bytes, so a scanner that followed the link
    // would list one item too many.
    tree.symlink(QStringLiteral("Volumes/Startup"), home / QStringLiteral("elsewhere"));
    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "an unmeasurable folder needs enforced permissions";
    MeasuresZero zero({volumes + QStringLiteral("/Unmeasurable/.Trashes/501")});

    // On a volume the entry recorded is the direct child of .Trashes, here "501", and not the
    // files below it.
    QList<CleanupItem> expected{trashItem(homeTrash, TrashLayout::Flat, {"old.pdf"})};
    for (const QString &volume :
         inListingOrder(volumes, {QStringLiteral("Backup"), QStringLiteral("Photos"),
                                  QStringLiteral("Alias")})) {
        // The path keeps the name under which the volume was listed. The Trash of Photos is
        // therefore expected twice, once through Photos and once through Alias.
        const QString trash = volumes + QLatin1Char('/') + volume + QStringLiteral("/.Trashes");
        expected.append(trashItem(trash, TrashLayout::Flat, {"501"}));
    }
    EXPECT_EQ(describe(ScanHelpers::trashFolders(homeTrash, TrashLayout::Flat, volumes)),
              describe(expected));
}

// Goes through the states one after another on the same two paths: neither folder there, a home
// Trash with one file, contents that measure 0, and finally both folders locked.
TEST(TrashFolders, WithoutVolumesOnlyTheHomeTrashAndNothingWhenItIsEmpty) {
    FakeTools fakes;
    TempHome home;
    TreeBuilder tree(home.path());
    const QString homeTrash = tree.path(QStringLiteral("HomeTrash"));
    const QString volumes = tree.path(QStringLiteral("Volumes"));
    EXPECT_TRUE(ScanHelpers::trashFolders(homeTrash, TrashLayout::Flat, volumes).isEmpty());

    tree.file(QStringLiteral("HomeTrash/old.pdf"), 5000);
    EXPECT_EQ(describe(ScanHelpers::trashFolders(homeTrash, TrashLayout::Flat, volumes)),
              describe(QList<CleanupItem>{trashItem(homeTrash, TrashLayout::Flat, {"old.pdf"})}));
    {
        if (!TreeBuilder::permissionsEnforced())
            GTEST_SKIP() << "an unmeasurable folder needs enforced permissions";
        // With the PDF gone, what the guard below makes measure 0 is all that could count. The
        // inner block ends the guard's life before the locked case begins.
        ASSERT_TRUE(QFile::remove(homeTrash + QStringLiteral("/old.pdf")));
        MeasuresZero zero({homeTrash + QStringLiteral("/old folder")});
        EXPECT_TRUE(ScanHelpers::trashFolders(homeTrash, TrashLayout::Flat, volumes).isEmpty())
            << "a Trash whose contents measure 0 is not shown";
    }
    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "running with the capability to override permissions";
    // Gives the volumes folder a Trash worth listing, so that the lock is what hides it.
    tree.file(QStringLiteral("Volumes/Disk/.Trashes/x"), 5000);
    tree.makeUnreadable(QStringLiteral("Volumes"));
    tree.makeUnreadable(QStringLiteral("HomeTrash"));
    EXPECT_TRUE(ScanHelpers::trashFolders(homeTrash, TrashLayout::Flat, volumes).isEmpty());
    tree.restoreAccess(QStringLiteral("HomeTrash"));
    tree.restoreAccess(QStringLiteral("Volumes"));
}

TEST(TrashFolders, ATrashWithNothingInItShowsNothing) {
    // Only the Trash's own folders (and a folder view's .DS_Store), however
    // much room they take, are nothing to empty.
    FakeTools fakes;
    TempHome home;
    TreeBuilder tree(home.path());
    const QString flat = tree.dir(QStringLiteral(".Trash"));
    tree.file(QStringLiteral(".Trash/.DS_Store"), 6000);
    // Drops the last path component: ".../Trash/files" becomes ".../Trash". In the Freedesktop
    // layout the scanner is given this parent folder, while the trashed entries lie in "files".
    const QString freedesktop =
        tree.dir(QStringLiteral(".local/share/Trash/files")).section(QLatin1Char('/'), 0, -2);
    tree.dir(QStringLiteral(".local/share/Trash/info"));
    // A record without a matching entry in "files", like the size cache below, must not make the
    // Trash look filled.
    tree.file(QStringLiteral(".local/share/Trash/info/orphan.trashinfo"), 60);
    tree.file(QStringLiteral(".local/share/Trash/directorysizes"), 60);
    // Makes sure the folder takes up room, so that getting no item below can only come from there
    // being no entry to empty.
    ASSERT_GT(duBytes(freedesktop), 0);
    EXPECT_FALSE(ScanHelpers::trashFolderItem(flat, TrashLayout::Flat));
    EXPECT_FALSE(ScanHelpers::trashFolderItem(freedesktop, TrashLayout::Freedesktop));
    EXPECT_FALSE(ScanHelpers::trashFolderItem(home / QStringLiteral("missing"), TrashLayout::Flat));

    // One trashed item each, and the item records exactly that entry.
    tree.file(QStringLiteral(".Trash/old.pdf"), 5000);
    // The entry expected is "old dir", the direct child of "files"; neither the file inside it nor
    // its .trashinfo is recorded.
    tree.file(QStringLiteral(".local/share/Trash/files/old dir/a"), 5000);
    tree.file(QStringLiteral(".local/share/Trash/info/old dir.trashinfo"), 60);
    EXPECT_EQ(describe(ScanHelpers::trashFolderItem(flat, TrashLayout::Flat).value()),
              describe(trashItem(flat, TrashLayout::Flat, {"old.pdf"})));
    EXPECT_EQ(describe(ScanHelpers::trashFolderItem(freedesktop, TrashLayout::Freedesktop).value()),
              describe(trashItem(freedesktop, TrashLayout::Freedesktop, {"old dir"})));
}

// Entries are kept as bytes, so a name that is not valid UTF-8 ("caf" and the byte 0xe9) is
// recorded here, whereas itemsFromChildren leaves such a child out. The link is recorded as an
// entry of its own, although nothing exists at its target in this test.
TEST(TrashFolders, EveryEntryIsRecordedByItsRawName) {
    FakeTools fakes;
    TempHome home;
    TreeBuilder tree(home.path());
    const QString trash = tree.dir(QStringLiteral(".Trash"));
    tree.file(QStringLiteral(".Trash/plain"), 5000);
    tree.file(QStringLiteral(".Trash/with \"quotes\" and\nnewline/a"), 5000);
    tree.symlink(QStringLiteral(".Trash/link"), home / QStringLiteral("Documents"));
    writeRawNamedFile(trash, QByteArray("caf\xe9"), 5000);
    const QList<QByteArray> names = namesInListingOrder(
        trash, {"plain", "with \"quotes\" and\nnewline", "link", QByteArray("caf\xe9")});
    EXPECT_EQ(describe(ScanHelpers::trashFolderItem(trash, TrashLayout::Flat).value()),
              describe(trashItem(trash, TrashLayout::Flat, names)));
}

// Both kinds of home Trash exist at once with different contents, so a scanner that picks the
// wrong one for the current platform returns the wrong entry.
TEST(TrashFolders, TheHomeCandidateIsThePlatformsHomeTrash) {
    TempHome home;
    TreeBuilder tree(home.path());
    tree.file(QStringLiteral(".local/share/Trash/files/a.pdf"), 5000);
    tree.file(QStringLiteral(".local/share/Trash/info/a.pdf.trashinfo"), 60);
    tree.file(QStringLiteral(".Trash/b.pdf"), 9000);
    struct Case {
        // Null stands for the default platform, which is expected to use the Freedesktop layout.
        std::unique_ptr<Platform> platform;
        QString trash;
        TrashLayout layout;
        QByteArray entry;
    };
    Case cases[] = {
        {nullptr, home / QStringLiteral(".local/share/Trash"), TrashLayout::Freedesktop, "a.pdf"},
        {std::make_unique<MacPlatform>(), home / QStringLiteral(".Trash"), TrashLayout::Flat,
         "b.pdf"}};
    for (Case &c : cases) {
        // Has to be read before the move on the next line, which leaves c.platform null in both
        // cases.
        const bool mac = c.platform != nullptr;
        Platform::setCurrent(std::move(c.platform));
        ASSERT_EQ(Platform::current().homeTrashDirectory(), c.trash);
        const QList<CleanupItem> found = ScanHelpers::trashFolders();
        // Puts the default back before the checks below, so that a failure there doesn't leave the
        // Mac platform in place for later tests.
        Platform::setCurrent(nullptr);
        // Any /Volumes of the machine running the test comes after the home
        // Trash and is not looked at here.
        ASSERT_FALSE(found.isEmpty()) << (mac ? "Mac" : "Linux");
        EXPECT_EQ(describe(found.first()), describe(trashItem(c.trash, c.layout, {c.entry})));
    }
}

// DiagnosticReports is left out by its exact name, although it is the largest;
// NotDiagnosticReports, which merely contains that name, stays. The empty log and .DS_Store are
// dropped as well.
TEST(UserLogs, EveryLogExceptTheDiagnosticReportsFolder) {
    TempHome home;
    TreeBuilder tree(home / QStringLiteral("Library/Logs"));
    tree.file(QStringLiteral("DiagnosticReports/huge.ips"), 200000);
    tree.file(QStringLiteral("com.example.app/app.log"), 30000);
    tree.file(QStringLiteral("NotDiagnosticReports/x.log"), 20000);
    tree.file(QStringLiteral("install.log"), 9000);
    tree.file(QStringLiteral("empty.log"), 0);
    tree.file(QStringLiteral(".DS_Store"), 9000);

    EXPECT_EQ(
        describe(ScanHelpers::userLogs(home.path())),
        describe(childItems(tree.path({}),
                            {QStringLiteral("com.example.app"),
                             QStringLiteral("NotDiagnosticReports"), QStringLiteral("install.log")},
                            CleanupActions::Trash{})));
    // A home without a Library/Logs folder gives an empty list.
    EXPECT_TRUE(ScanHelpers::userLogs(home / QStringLiteral("nobody")).isEmpty());
}

// The children of all tool folders are merged into one list by size, which is why _cacache and
// _logs, both from .npm, end up first and last. Each label is the path with the home shortened to
// "~".
TEST(DeveloperToolCaches, TheContentsOfEveryToolFolderShownFromTheHome) {
    FakeTools fakes;
    TempHome home;
    TreeBuilder tree(home.path());
    tree.file(QStringLiteral(".npm/_cacache/index-v5/aa"), 60000);
    tree.file(QStringLiteral(".npm/_logs/debug.log"), 3000);
    tree.file(QStringLiteral(".npm/.DS_Store"), 3000);
    tree.file(QStringLiteral(".cache/pip/http/wheel"), 50000);
    tree.file(QStringLiteral(".cache/measured-zero/x"), 50000);
    tree.file(QStringLiteral(".cargo/registry/cache/index.crates.io-6f17d22bba15001f/serde.crate"),
              40000);
    tree.file(QStringLiteral("go/pkg/mod/cache/download/golang.org/x/text/@v/v0.14.0.zip"), 30000);
    // A tool "folder" that is a file holds nothing to list.
    tree.file(QStringLiteral(".gradle/caches"), 70000);
    tree.file(QStringLiteral(".cache/") + QStringLiteral("empty-file"), 0);
    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "an unmeasurable folder needs enforced permissions";
    MeasuresZero zero({tree.path(QStringLiteral(".cache/measured-zero"))});

    // Folders count towards the size too, which puts golang.org ahead of the larger crate file.
    // With 4 KiB for each block and folder, its 30000 bytes take 32768 plus four nested folders,
    // 49152 in all, against 40960 plus one folder, 45056, for the cargo index.
    QList<CleanupItem> expected;
    for (const QString &relative :
         {QStringLiteral(".npm/_cacache"), QStringLiteral(".cache/pip"),
          QStringLiteral("go/pkg/mod/cache/download/golang.org"),
          QStringLiteral(".cargo/registry/cache/index.crates.io-6f17d22bba15001f"),
          QStringLiteral(".npm/_logs")})
        expected.append(pathItem(tree.path(relative), QStringLiteral("~/") + relative,
                                 duBytes(tree.path(relative)), CleanupActions::Trash{}));
    EXPECT_EQ(describe(ScanHelpers::developerToolCaches(home.path())), describe(expected));

    for (const CleanupItem &item : ScanHelpers::developerToolCaches(home.path()))
        EXPECT_FALSE(ScanHelpers::developerToolFolders(home.path()).contains(*item.path))
            << "a tool folder itself is a root, which is never removable";
}

TEST(DeveloperToolCaches, NoToolFoldersGiveNothing) {
    TempHome home;
    EXPECT_TRUE(ScanHelpers::developerToolCaches(home.path()).isEmpty());
    // The list of roots is fixed in content and order and is returned even though none of these
    // folders exists.
    EXPECT_EQ(ScanHelpers::developerToolFolders(home.path()),
              (QStringList{home / QStringLiteral(".npm"), home / QStringLiteral(".cache"),
                           home / QStringLiteral(".cargo/registry/cache"),
                           home / QStringLiteral("go/pkg/mod/cache/download"),
                           home / QStringLiteral(".gradle/caches")}));
}

// Sizes are ordered within caches and within proxies, but not across them: "graph" with 20000
// bytes comes before "derivatives" with 90000. The library's originals, the largest data here,
// never appear.
TEST(PhotosPreviewCaches, CachesBeforeProxiesEachInSizeOrder) {
    TempHome home;
    TreeBuilder tree(home / QStringLiteral("Pictures/Photos Library.photoslibrary"));
    tree.file(QStringLiteral("originals/0/IMG_0001.HEIC"), 300000);
    tree.file(QStringLiteral("resources/proxies/derivatives/big"), 90000);
    tree.file(QStringLiteral("resources/proxies/derivatives-small/x"), 5000);
    const QString caches = tree.path(QStringLiteral("resources/caches"));
    const QString proxies = tree.path(QStringLiteral("resources/proxies"));

    // Measured once and used for both scans below; that holds because the files added in between
    // go only into caches.
    const QList<CleanupItem> proxyItems =
        childItems(proxies, {QStringLiteral("derivatives"), QStringLiteral("derivatives-small")},
                   CleanupActions::Trash{});
    EXPECT_EQ(describe(ScanHelpers::photosPreviewCaches(home.path())), describe(proxyItems))
        << "only the proxies folder exists";

    tree.file(QStringLiteral("resources/caches/compute/small"), 4000);
    tree.file(QStringLiteral("resources/caches/vision/smaller"), 1000);
    tree.file(QStringLiteral("resources/caches/graph/middle"), 20000);
    // "graph" is clearly the largest, but 4000 and 1000 bytes both fill one 4 KiB block and tie,
    // while smaller blocks would tell them apart. Listing order followed by the stable sort gives
    // the right expectation either way.
    const QList<CleanupItem> cacheItems =
        childItems(caches, {QStringLiteral("graph")}, CleanupActions::Trash{}) +
        ScanHelpers::sortedBySize(childItems(
            caches, inListingOrder(caches, {QStringLiteral("compute"), QStringLiteral("vision")}),
            CleanupActions::Trash{}));
    EXPECT_EQ(describe(ScanHelpers::photosPreviewCaches(home.path())),
              describe(cacheItems + proxyItems));
    EXPECT_EQ(ScanHelpers::photosCacheFolders(home.path()), (QStringList{caches, proxies}));
}

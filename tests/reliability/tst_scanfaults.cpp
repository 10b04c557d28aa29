// Faults met while scanning: entries that vanish between listing and
// measuring, odd file names, and tools that write megabytes before they exit.
// The documented outcome is always the same: what cannot be read is simply
// not found, and what is found carries its real path and size.
#include "core/scan/ScanHelpers.h"

#include "FaultFixture.h"
#include "platform/diskusage/DiskUsage.h"
#include "platform/diskusage/DuTool.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "platform/ProcessRunner.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ScanFaults : public FaultFixture {};

QStringList namesOf(const QList<CleanupItem> &items) {
    QStringList names;
    for (const CleanupItem &item : items)
        names << item.displayName;
    return names;
}

// A shell command that writes `mebibytes` MiB of `letter` lines.
QString flood(int mebibytes, char letter) {
    return QStringLiteral("head -c %1 /dev/zero | tr '\\0' '%2'")
        .arg(mebibytes * 1024 * 1024)
        .arg(QLatin1Char(letter));
}

} // namespace

TEST_F(ScanFaults, AnEntryThatVanishesBeforeItIsMeasuredIsNotFound) {
    // The moment between listing and measuring: entries listed, then removed,
    // then measured the way the scanners measure a listing.
    const QString folder = tree.dir(QStringLiteral("Library/Caches/vanishing"));
    tree.file(QStringLiteral("Library/Caches/vanishing/stays"), 20000);
    tree.file(QStringLiteral("Library/Caches/vanishing/goes/inner"), 30000);
    tree.file(QStringLiteral("Library/Caches/vanishing/file-goes"), 30000);
    QStringList listed = immediateChildren(folder);
    listed.sort();
    ASSERT_EQ(listed.size(), 3);
    const qint64 staysSize = duBytes(folder + QStringLiteral("/stays"));
    ASSERT_TRUE(QDir(folder + QStringLiteral("/goes")).removeRecursively());
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/file-goes")));

    EXPECT_EQ(diskUsageBytesOfEach(listed), (QList<qint64>{0, 0, staysSize}))
        << "a vanished entry measures nothing";
    const QList<CleanupItem> items =
        ScanHelpers::itemsFromChildren(folder, CleanupActions::Trash{});
    EXPECT_EQ(namesOf(items), QStringList{QStringLiteral("stays")});

    // The scanned folder itself gone after the listing: nothing at all.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    for (qint64 size : diskUsageBytesOfEach(listed))
        EXPECT_EQ(size, 0);
}

TEST_F(ScanFaults, ABackupWhoseDescriptionVanishesKeepsItsFolderName) {
    const QString backup =
        tree.dir(QStringLiteral("Library/Application Support/MobileSync/Backup/00008030-001A2B3C"));
    QFile plist(backup + QStringLiteral("/Info.plist"));
    ASSERT_TRUE(plist.open(QIODevice::WriteOnly));
    plist.write("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Device Name</key>"
                "<string>Ann's iPhone</string></dict></plist>");
    plist.close();
    tree.file(QStringLiteral("Library/Application Support/MobileSync/Backup/00008030-001A2B3C/"
                             "Manifest.db"),
              50000);
    // The description goes after the backup was found, before it is read:
    // what is left in its place names nothing.
    ASSERT_TRUE(plist.remove());
    ASSERT_TRUE(QFile::link(backup + QStringLiteral("/gone.plist"),
                            backup + QStringLiteral("/Info.plist")));

    const QList<CleanupItem> items = ScanHelpers::backupItems();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first().displayName, QStringLiteral("00008030-001A2B3C"));
    EXPECT_EQ(items.first().path, backup);
    EXPECT_EQ(items.first().sizeBytes, duBytes(backup));
}

TEST_F(ScanFaults, OddFileNamesAreFoundAtTheirOwnPathsOrNotAtAll) {
    // 255 bytes is the longest name Linux file systems take; "é" is two bytes.
    const QString longest(255, QLatin1Char('n'));
    const QString longestAccented = QString(127, QChar(0xe9)) + QLatin1Char('x');
    ASSERT_EQ(longestAccented.toUtf8().size(), 255);
    const QStringList names{QStringLiteral("new\nline"),
                            QStringLiteral("tab\there"),
                            QStringLiteral(" leading and trailing "),
                            QStringLiteral("quote\"s and 'apostrophes'"),
                            QStringLiteral("back\\slash"),
                            longest,
                            longestAccented};
    qint64 size = 4096;
    for (const QString &name : names)
        tree.file(QStringLiteral("Library/Caches/") + name, size += 4096);
    // Bytes that are not UTF-8 cannot be held in the item's path text: such
    // a name would be shown and removed as a different one, so it is not
    // offered at all.
    rawFile(caches, QByteArrayLiteral("invalid-\xff\xfe-utf8"), 500000);
    rawFile(caches, QByteArrayLiteral("overlong-\xc0\xaf"), 500000);
    setTool(&SystemTools::du, QStringLiteral("/usr/bin/du"));

    const QList<CleanupItem> items =
        ScanHelpers::itemsFromChildren(caches, CleanupActions::Trash{});
    QStringList expected = names;
    std::reverse(expected.begin(), expected.end()); // each one larger than the one before
    EXPECT_EQ(namesOf(items), expected);
    for (const CleanupItem &item : items) {
        const QString path = caches + QLatin1Char('/') + item.displayName;
        EXPECT_EQ(item.id, path);
        EXPECT_EQ(item.path, path);
        EXPECT_TRUE(QFileInfo::exists(path)) << "the item names the entry itself";
        EXPECT_EQ(item.sizeBytes, duBytes(path));
    }
}

TEST_F(ScanFaults, AToolThatWritesMegabytesIsReadToTheEnd) {
    // Each tool writes several times what a pipe holds to one stream while
    // the other is still open, then the answer, then exits: a runner that
    // drained one stream at a time would wait for ever.
    const QString target = tree.file(QStringLiteral("Library/Caches/measured"), 1000);

    const QString noisyDu =
        fakes.add(QStringLiteral("du"), flood(8, 'e') + QStringLiteral(" >&2\n"
                                                                       "printf '16\\t%s\\n' "
                                                                       "\"$2\"\nexit 0"));
    // du itself is the measurement's fallback for trees too deep to walk.
    setTool(&SystemTools::du, noisyDu);
    EXPECT_EQ(diskUsageBytesWithDu(target), 16 * 1024) << "the size after 8 MiB on standard error";

    setTool(&SystemTools::du, fakes.add(QStringLiteral("du-garbage"), flood(8, '7')));
    EXPECT_EQ(diskUsageBytesWithDu(target), 0) << "8 MiB of digits are no size";

    setTool(&SystemTools::tmutil,
            fakes.add(QStringLiteral("tmutil"),
                      flood(8, 'e') +
                          QStringLiteral(" >&2\n"
                                         "printf 'Snapshots for disk /:\\n'\n"
                                         "printf 'com.apple.TimeMachine.2024-03-05-"
                                         "143000.local\\n'\n") +
                          flood(4, 'x') + QStringLiteral("\nexit 0")));
    const QList<CleanupItem> snapshots = ScanHelpers::timeMachineSnapshots();
    ASSERT_EQ(snapshots.size(), 1);
    EXPECT_EQ(snapshots.first().id, QStringLiteral("snapshot-2024-03-05-143000"));

    // 200000 unavailable devices, 6 MB of listing.
    setTool(&SystemTools::xcrun,
            fakes.add(QStringLiteral("xcrun"),
                      QStringLiteral("yes '    iPhone (0F2C7C0E) (Shutdown) (unavailable, gone)' "
                                     "| head -n 200000\n") +
                          flood(8, 'e') + QStringLiteral(" >&2\nexit 0")));
    const QList<CleanupItem> devices = ScanHelpers::unavailableSimulators();
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices.first().displayName,
              QStringLiteral("200000 unavailable simulator device(s)"));

    // Both streams interleaved, then a failure status: everything arrives.
    const QString both = fakes.add(QStringLiteral("both"),
                                   QStringLiteral("i=0\nwhile [ $i -lt 64 ]; do\n"
                                                  "  head -c 65536 /dev/zero | tr '\\0' 'o'\n"
                                                  "  head -c 65536 /dev/zero | tr '\\0' 'e' >&2\n"
                                                  "  i=$((i+1))\ndone\nexit 3"));
    const ProcessOutput output = runShellCapturingStderr(both, {});
    EXPECT_EQ(output.status, 3);
    EXPECT_EQ(output.standardOutput, QString(64 * 65536, QLatin1Char('o')));
    EXPECT_EQ(output.standardError, QString(64 * 65536, QLatin1Char('e')));
}

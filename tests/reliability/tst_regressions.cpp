// Faults found by the fuzzers and the property test, each kept as the
// smallest case that showed it.
#include "core/clean/Logger.h"
#include "core/clean/PathSafety.h"
#include "core/scan/BackupInfo.h"
#include "core/scan/ScanHelpers.h"
#include "core/scan/ScanListing.h"

#include "FaultFixture.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class Regressions : public FaultFixture {};

} // namespace

// Found by the property test: the normaliser decoded a link's target that is
// not UTF-8 into replacement characters, which name nothing, and judged that
// made-up place instead of the folder the link really leads to.
TEST_F(Regressions, ALinkWhoseTargetIsNotUtf8IsNeverJudgedSafe) {
    tree.file(QStringLiteral("Documents/keep"), 100);
    const QByteArray folder = QFile::encodeName(caches);
    const QByteArray raw = folder + "/\xff";
    // caches/"\xff" leads to the documents; caches/app leads through it.
    ASSERT_EQ(::symlink(QFile::encodeName(home / QStringLiteral("Documents")).constData(),
                        raw.constData()),
              0);
    ASSERT_EQ(::symlink("\xff", QByteArray(folder + "/app").constData()), 0);
    ASSERT_EQ(::symlink("\xff/keep", QByteArray(folder + "/file").constData()), 0);
    const QStringList rootsWithHome{caches, home.path()};
    const QStringList paths{caches + QStringLiteral("/app/keep"), caches + QStringLiteral("/app/."),
                            caches + QStringLiteral("/file")};
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(Platform::current().normalisedPath(path), QString());
        EXPECT_FALSE(PathSafety::isSafeToDelete(path, roots));
        EXPECT_FALSE(PathSafety::isSafeToDelete(path, rootsWithHome));
        EXPECT_FALSE(ScanListing::staysInside(path, caches));
    }
    setTool(&SystemTools::du, QStringLiteral("/usr/bin/du"));
    EXPECT_TRUE(ScanHelpers::itemsFromChildren(caches, CleanupActions::Trash{}).isEmpty())
        << "neither link is offered";
    ::unlink(raw.constData());
}

// Found by the property test: with the home Trash replaced by a link, the
// Trash and the candidate were both resolved to the link's target, so that
// folder passed as the Trash and would have been emptied.
TEST_F(Regressions, ALinkInTheHomeTrashsPlaceIsNoTrash) {
    const QString trash = Platform::current().homeTrashDirectory();
    tree.file(QStringLiteral("Documents/keep"), 100);
    tree.dir(QStringLiteral(".local/share"));
    ASSERT_TRUE(QFile::link(home / QStringLiteral("Documents"), trash));
    EXPECT_FALSE(PathSafety::isKnownTrashDirectory(trash));
    EXPECT_FALSE(PathSafety::isKnownTrashDirectory(home / QStringLiteral("Documents")));

    // The real folder, also reached through a link, still counts.
    ASSERT_TRUE(QFile::remove(trash));
    tree.dir(QStringLiteral(".local/share/Trash"));
    tree.symlink(QStringLiteral("TrashLink"), trash);
    EXPECT_TRUE(PathSafety::isKnownTrashDirectory(trash));
    EXPECT_TRUE(PathSafety::isKnownTrashDirectory(home / QStringLiteral("TrashLink")));
}

// Found by the backup property-list fuzzer (regressions/backup_plist): a
// string holding a NUL byte tripped an assertion in libplist's
// plist_get_string_val and ended the whole program. The text now ends at the
// NUL, in binary property lists as in XML ones.
TEST_F(Regressions, APropertyListTextWithANulByteEndsThere) {
    const QByteArray plist = QByteArrayLiteral(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Device Name</key>"
        "<string>Work\x01\0\0 Phone</string><key>Product Name</key><string>\0</string>"
        "</dict></plist>");
    const BackupInfo info = BackupInfo::fromPropertyList(plist);
    EXPECT_EQ(info.deviceName, QStringLiteral("Work\u0001"));
    EXPECT_EQ(info.productName, QString());
    EXPECT_EQ(info.label(QStringLiteral("folder")), QStringLiteral("Work\u0001"));

    // The same texts in a binary property list (written by Python's plistlib).
    const BackupInfo binary = BackupInfo::fromPropertyList(
        QByteArray::fromHex("62706c6973743030d2010203045b446576696365204e616d655c50726f64"
                            "756374204e616d655d576f726b0100002050686f6e655100080d19263400"
                            "000000000001010000000000000005000000000000000000000000000000"
                            "36"));
    EXPECT_EQ(binary.deviceName, QStringLiteral("Work\u0001"));
    EXPECT_EQ(binary.productName, QString());
}

// Found with the odd-name fault tests: a line feed in a file name (or in a
// tool's error text) split its log entry, and could forge one.
TEST_F(Regressions, ALineBreakInAMessageKeepsTheEntryOnOneLine) {
    Logger::log(QStringLiteral("Moved to Trash: /a/b\n[2020-01-01T00:00:00Z] forged\r"));
    const QList<QByteArray> lines = logLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().endsWith("] Moved to Trash: /a/b\\n[2020-01-01T00:00:00Z] forged\\r"))
        << lines.first().toStdString();
}

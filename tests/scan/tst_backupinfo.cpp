/*
 * Checks how backup descriptions are turned into names, dates and the label shown for a backup.
 * Property lists from the fixtures folder are parsed from memory, both as XML and after conversion
 * to the binary encoding, and the label is asked for with "FOLDER" as the fallback so that its use
 * is easy to see. Damaged input must give the fallback and no date. The last test goes through
 * real files in a temporary home, including kinds that must not be read at all.
 */
#include "core/scan/BackupInfo.h"
#include "platform/Formatting.h"

#include <QFile>

#include "ScanTestSupport.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace ScanTestSupport;

namespace {

// Formats the date with the program's own Formatting::mediumDate, so the expectation follows the
// same format and time zone rules as the label and does not hard-code them.
QString dated(const QString &label, const char *isoDate) {
    return label + QStringLiteral(" — ") +
           Formatting::mediumDate(QDateTime::fromString(QLatin1String(isoDate), Qt::ISODate));
}

} // namespace

TEST(BackupInfo, ReadsNamesAndDateFromXmlAndBinaryAlike) {
    struct Case {
        const char *fixture;
        QString expectedLabel;
    };
    // The cases pin down the order of choice: device name, then product name, then the folder name
    // passed in. The date is appended only when the list holds a real date, so "Work Phone" stands
    // alone. An empty device name counts as present and therefore does not fall through to the
    // next choice.
    const Case cases[] = {
        {"backup-info-complete.plist",
         dated(QStringLiteral("Ann\u2019s iPhone"), "2024-03-05T14:30:00Z")},
        {"backup-info-product-only.plist",
         dated(QStringLiteral("iPad Air"), "2023-11-20T08:05:00Z")},
        {"backup-info-no-names.plist", dated(QStringLiteral("FOLDER"), "2022-07-01T23:59:59Z")},
        // A date stored as text is no date.
        {"backup-info-date-as-text.plist", QStringLiteral("Work Phone")},
        // An empty device name is still a device name.
        {"backup-info-empty-device-name.plist", QString()},
        {"backup-info-wrong-types.plist", QStringLiteral("FOLDER")},
        {"backup-info-array-top.plist", QStringLiteral("FOLDER")},
    };
    for (const Case &c : cases) {
        // One XML fixture serves both encodings, so a difference between the two results can only
        // come from how the encoding is read.
        const QByteArray xml = fixture(QLatin1String(c.fixture));
        EXPECT_EQ(BackupInfo::fromPropertyList(xml).label(QStringLiteral("FOLDER")),
                  c.expectedLabel)
            << c.fixture << " (XML)";
        EXPECT_EQ(
            BackupInfo::fromPropertyList(binaryPropertyList(xml)).label(QStringLiteral("FOLDER")),
            c.expectedLabel)
            << c.fixture << " (binary)";
    }
}

TEST(BackupInfo, KeepsEachFieldOnItsOwn) {
    const BackupInfo complete =
        BackupInfo::fromPropertyList(fixture(QStringLiteral("backup-info-complete.plist")));
    // The fixture has both names, which shows that the product name is kept even though the label
    // prefers the device name.
    EXPECT_EQ(complete.deviceName, QStringLiteral("Ann\u2019s iPhone"));
    EXPECT_EQ(complete.productName, QStringLiteral("iPhone 13"));
    // Has to be fatal, because the next line dereferences the optional.
    ASSERT_TRUE(complete.lastBackupDate.has_value());
    EXPECT_EQ(*complete.lastBackupDate,
              QDateTime::fromString(QStringLiteral("2024-03-05T14:30:00Z"), Qt::ISODate));

    const BackupInfo wrongTypes =
        BackupInfo::fromPropertyList(fixture(QStringLiteral("backup-info-wrong-types.plist")));
    // A value of the wrong type leaves just its own field unset; the list itself is well formed.
    EXPECT_FALSE(wrongTypes.deviceName.has_value());
    EXPECT_FALSE(wrongTypes.productName.has_value());
    EXPECT_FALSE(wrongTypes.lastBackupDate.has_value());
}

TEST(BackupInfo, UnparsableDataGivesNothing) {
    const QByteArray complete = fixture(QStringLiteral("backup-info-complete.plist"));
    const QByteArray binary = binaryPropertyList(complete);
    // Covers text cut in the middle, binary data missing half or only its last byte, a bare binary
    // header, nothing at all, plain text and a block of zeros. The XML cut before "Last Backup
    // Date" has its names intact, yet must not yield them: a list is taken whole or not at all.
    const QByteArray inputs[] = {
        fixture(QStringLiteral("backup-info-corrupt.plist")),
        fixture(QStringLiteral("backup-info-truncated.plist")),
        complete.left(complete.indexOf("<key>Last Backup Date</key>")),
        binary.left(binary.size() / 2),
        binary.left(binary.size() - 1),
        QByteArray("bplist00"),
        QByteArray(),
        QByteArray("not a property list at all\n"),
        QByteArray(4096, '\0'),
    };
    for (const QByteArray &input : inputs) {
        const BackupInfo info = BackupInfo::fromPropertyList(input);
        EXPECT_EQ(info.label(QStringLiteral("FOLDER")), QStringLiteral("FOLDER"))
            << input.left(60).toStdString();
        // Checked apart from the label, so that a date left over from a partial parse is noticed
        // as well.
        EXPECT_FALSE(info.lastBackupDate.has_value());
    }
}

TEST(BackupInfo, ReadsOnlyRegularReadableFiles) {
    TempHome home;
    TreeBuilder tree(home.path());
    tree.dir(QStringLiteral("a-folder.plist"));
    QFile file(tree.path(QStringLiteral("Info.plist")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(fixture(QStringLiteral("backup-info-product-only.plist")));
    file.close();
    // A link to a regular file counts as readable; it is the target's kind that decides.
    tree.symlink(QStringLiteral("link.plist"), tree.path(QStringLiteral("Info.plist")));

    EXPECT_EQ(BackupInfo::fromFile(tree.path(QStringLiteral("Info.plist"))).productName,
              QStringLiteral("iPad Air"));
    EXPECT_EQ(BackupInfo::fromFile(tree.path(QStringLiteral("link.plist"))).productName,
              QStringLiteral("iPad Air"));
    EXPECT_FALSE(BackupInfo::fromFile(tree.path(QStringLiteral("missing.plist"))).productName);
    EXPECT_FALSE(BackupInfo::fromFile(tree.path(QStringLiteral("a-folder.plist"))).productName);
    // A device that never ends and a pipe without a writer would each keep
    // a plain read waiting for ever.
    EXPECT_FALSE(BackupInfo::fromFile(QStringLiteral("/dev/zero")).productName);
    const QString fifo = tree.path(QStringLiteral("fifo.plist"));
    // No process opens the pipe for writing, so opening it for a plain read would block the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    EXPECT_FALSE(BackupInfo::fromFile(fifo).productName);

    // The skip returns from the test, so this part comes last and everything above has already
    // been checked. With overriding permissions the file would still be readable and the
    // expectation below could not hold.
    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "running with the capability to override permissions";
    tree.makeUnreadable(QStringLiteral("Info.plist"));
    EXPECT_FALSE(BackupInfo::fromFile(tree.path(QStringLiteral("Info.plist"))).productName);
    tree.restoreAccess(QStringLiteral("Info.plist"));
}

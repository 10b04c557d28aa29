// Faults met while cleaning: items that vanish or change between the scan and
// the clean, and odd file names. Each item ends as a result with a message,
// nothing is lost, and nothing outside the selection is touched.
#include "core/clean/Cleaner.h"
#include "core/scan/ScanHelpers.h"

#include "FaultFixture.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Compared with an item's error message to tell a safety refusal from an ordinary failure.
const QString blocked = QStringLiteral("blocked by internal safety check");

// lstat() looks at the link and not at its target, so a looping or dangling link still counts as
// present. Taking bytes lets it ask for names that a QString cannot hold.
bool existsAsItself(const QByteArray &path) {
    struct stat status {};
    return ::lstat(path.constData(), &status) == 0;
}

class CleanFaults : public FaultFixture {
protected:
    // Runs after the base constructor has saved the tools, so the base destructor undoes this
    // change too.
    CleanFaults() { setTool(&SystemTools::du, QStringLiteral("/usr/bin/du")); }

    CleanupResult perform(const CleanupItem &item) const {
        return Cleaner::perform(item, QStringLiteral("User Cache Files"), roots);
    }

    // The scanned item named `name` in the caches folder.
    CleanupItem scanned(const QString &name) const {
        // Scans afresh on each call, so the item describes the folder as it is now; a test must
        // call this before it disturbs the entry.
        for (const CleanupItem &item :
             ScanHelpers::itemsFromChildren(caches, CleanupActions::Trash{})) {
            if (item.displayName == name)
                return item;
        }
        // ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded and an empty item returned.
        ADD_FAILURE() << "the scan did not find " << name.toStdString();
        return {};
    }

    QByteArray lastLogLine() const {
        const QList<QByteArray> lines = logLines();
        return lines.isEmpty() ? QByteArray() : lines.last();
    }
};

} // namespace

TEST_F(CleanFaults, AnItemThatVanishesAfterTheScanFailsWithAMessage) {
    tree.file(QStringLiteral("Library/Caches/gone/inner"), 9000);
    tree.file(QStringLiteral("Library/Caches/kept"), 9000);
    const CleanupItem gone = scanned(QStringLiteral("gone"));
    const CleanupItem kept = scanned(QStringLiteral("kept"));
    // Removed only after both scans, so the item still carries the path of something that was
    // there.
    ASSERT_TRUE(QDir(*gone.path).removeRecursively());

    const CleanupResult result = perform(gone);
    EXPECT_FALSE(result.success);
    ASSERT_TRUE(result.errorMessage.has_value());
    EXPECT_FALSE(result.errorMessage->isEmpty());
    EXPECT_NE(*result.errorMessage, blocked) << "a missing item is no safety refusal";
    // Only the end of the line is compared; what stands before the closing bracket is left open.
    EXPECT_TRUE(lastLogLine().endsWith((QStringLiteral("] FAILED to trash ") + *gone.path +
                                        QStringLiteral(": ") + *result.errorMessage)
                                           .toUtf8()))
        << lastLogLine().toStdString();
    EXPECT_TRUE(trashedNames().isEmpty()) << "nothing reached the Trash in its name";
    EXPECT_TRUE(QFileInfo::exists(*kept.path)) << "the other item is untouched";

    // The clean goes on with the next item.
    EXPECT_TRUE(perform(kept).success);
    // Success for the second item shows that the earlier failure does not stop later ones.
    EXPECT_FALSE(QFileInfo::exists(*kept.path));
    EXPECT_EQ(trashedNames(), QStringList{QStringLiteral("kept")});
}

TEST_F(CleanFaults, AnItemSwappedForALinkAfterTheScanIsJudgedWhereItLeads) {
    tree.file(QStringLiteral("Documents/keep"), 100);
    tree.file(QStringLiteral("Library/Caches/sibling/inner"), 100);
    // The order matters: names are numbered by position, so the loop case must stay seventh for
    // "swap-7" to point at itself. The relative target is resolved from Library/Caches, where two
    // steps up lead to the home and its Documents folder.
    const struct {
        const char *what;
        QString target;
        bool moved;
    } cases[] = {
        {"a protected folder of the home", home / QStringLiteral("Documents"), false},
        {"the home itself", home.path(), false},
        {"the root of the file system", QStringLiteral("/"), false},
        {"a folder outside every root", outside, false},
        {"a file outside every root", canary, false},
        {"a relative way out", QStringLiteral("../../Documents/keep"), false},
        {"a loop", QStringLiteral("swap-7"), false},
        {"another item inside the root", QStringLiteral("sibling"), true},
    };
    int index = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new name for each case, because refused links stay in the caches folder until the test
        // ends.
        const QString name = QStringLiteral("swap-%1").arg(++index);
        tree.file(QStringLiteral("Library/Caches/") + name + QStringLiteral("/inner"), 9000);
        const CleanupItem item = scanned(name);
        ASSERT_TRUE(QDir(*item.path).removeRecursively());
        // The link takes over the exact path that the item was scanned with, so the stale item now
        // names something else.
        tree.symlink(QStringLiteral("Library/Caches/") + name, c.target);

        const CleanupResult result = perform(item);
        EXPECT_EQ(result.success, c.moved);
        if (c.moved) {
            // The link itself went to the Trash; what it pointed at stays.
            EXPECT_FALSE(existsAsItself(QFile::encodeName(*item.path)));
            EXPECT_TRUE(trashedNames().contains(name));
        } else {
            EXPECT_EQ(result.errorMessage, blocked);
            EXPECT_TRUE(existsAsItself(QFile::encodeName(*item.path))) << "the link stays";
            // The expected line borrows its own beginning up to and including "] ", hence the + 2.
            // Everything after that must match in full, so extra text on either side of the
            // message fails.
            EXPECT_EQ(
                lastLogLine(),
                lastLogLine().left(lastLogLine().indexOf(']') + 2) +
                    (QStringLiteral("BLOCKED (failed safety check): ") + *item.path).toUtf8());
        }
    }
    // Checked after all the cases, since the links led to these files or to folders above them.
    EXPECT_TRUE(QFileInfo::exists(home / QStringLiteral("Documents/keep")));
    EXPECT_TRUE(QFileInfo::exists(caches + QStringLiteral("/sibling/inner")));
}

TEST_F(CleanFaults, ATrashFolderThatChangesAfterTheScanLosesNothingElse) {
    const QString trash = Platform::current().homeTrashDirectory();
    tree.file(QStringLiteral("Documents/keep"), 100);
    const struct {
        const char *what;
        // Run on the Trash folder after the scan.
        void (*change)(const QString &trash, const QString &home);
        bool success;
        QString log;
    } cases[] = {
        {"gone",
         [](const QString &folder, const QString &) {
             // A failed assertion inside the lambda leaves only the lambda, not the test.
             ASSERT_TRUE(QDir(folder).removeRecursively());
         },
         true, QStringLiteral("Emptied Trash folder: %1 (removed 0 of 1 items; 1 already gone)")},
        {"replaced by a link to the documents",
         [](const QString &folder, const QString &homePath) {
             ASSERT_TRUE(QDir(folder).removeRecursively());
             ASSERT_TRUE(QFile::link(homePath + QStringLiteral("/Documents"), folder));
         },
         false, QStringLiteral("BLOCKED (not a recognized Trash folder): %1")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Makes the Trash again for each case, with a single entry; the "1" in the first expected
        // message is that entry.
        tree.file(QStringLiteral(".local/share/Trash/files/old"), 9000);
        const QList<CleanupItem> found =
            ScanHelpers::trashFolders(trash, TrashLayout::Freedesktop, outside);
        ASSERT_EQ(found.size(), 1);
        c.change(trash, home.path());

        const CleanupResult result = perform(found.first());
        EXPECT_EQ(result.success, c.success);
        // The %1 in the expected text is filled with the path of the Trash, even where that path
        // is now a link.
        EXPECT_TRUE(lastLogLine().endsWith(c.log.arg(trash).toUtf8()))
            << lastLogLine().toStdString();
        EXPECT_TRUE(QFileInfo::exists(home / QStringLiteral("Documents/keep")));
        // Removes the link left by the second case and not the documents behind it. In the first
        // case there may be nothing to remove, so the result is not checked.
        QFile::remove(trash);
    }
}

TEST_F(CleanFaults, OddNamesAreMovedToTheTrashAndLoggedOnOneLineEach) {
    // The last two names are both 255 bytes long in UTF-8, the usual limit for one name on Linux:
    // 255 single bytes, and 127 two-byte characters plus one. Nothing can be appended to either
    // without passing that limit.
    const QStringList names{QStringLiteral("new\nline"), QStringLiteral("carriage\rreturn"),
                            QStringLiteral("tab\there"), QString(255, QLatin1Char('n')),
                            QString(127, QChar(0xe9)) + QLatin1Char('x')};
    for (const QString &name : names)
        tree.file(QStringLiteral("Library/Caches/") + name, 9000);
    // Put together as bytes, because 0xff is not valid UTF-8 and would be lost in a QString.
    const QByteArray invalid = QFile::encodeName(caches) + "/invalid-\xff";
    rawFile(caches, "invalid-\xff", 9000);

    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const CleanupItem item = scanned(name);
        const CleanupResult result = perform(item);
        EXPECT_TRUE(result.success) << result.errorMessage.value_or(QString()).toStdString();
        EXPECT_FALSE(QFileInfo::exists(*item.path));
    }
    // An equal count means that no moved name replaced another and that the invalid one did not
    // come along.
    EXPECT_EQ(trashedNames().size(), names.size());
    EXPECT_TRUE(existsAsItself(invalid)) << "a name the scan cannot offer is never touched";

    // One line per outcome; line breaks in a name are written as \n and \r.
    const QList<QByteArray> lines = logLines();
    // An unescaped line feed in a name would split its entry in two and make this count too high.
    ASSERT_EQ(lines.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        // The items were cleaned in the order of `names`, so line i belongs to name i. Only the
        // two line-break characters are rewritten; the tab is expected as it is.
        QString shown = caches + QLatin1Char('/') + names.at(i);
        shown.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        shown.replace(QLatin1Char('\r'), QLatin1String("\\r"));
        EXPECT_TRUE(lines.at(i).endsWith(QByteArray("] Moved to Trash: " + shown.toUtf8())))
            << lines.at(i).toStdString();
    }
}

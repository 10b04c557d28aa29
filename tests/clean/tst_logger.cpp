/*
 * Writes through the logger into a throwaway home and reads the bytes back from disk, once as a
 * Mac and once as Linux. The fixture installs the platform under test and works out by itself
 * where the log has to be, so its folder and file are expectations and not answers taken from the
 * logger. The tests cover creation on first use, appending, places that cannot be written to, and
 * the escaping that keeps one entry on one line.
 */
#include "core/clean/Logger.h"

#include "platform/LinuxPlatform.h"
#include "platform/MacPlatform.h"
#include "PlatformScope.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

namespace {

enum class Flavour { Mac, Linux };

// A file that cannot be opened reads as empty, so a comparison with expected text fails plainly.
// Without the Text flag nothing is translated, and a stray carriage return would show.
QByteArray contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class LoggerTest : public testing::TestWithParam<Flavour> {
protected:
    // The cast on the first branch gives the conditional operator a common type; unique pointers
    // to two sibling classes do not convert into each other.
    LoggerTest()
        : platform(GetParam() == Flavour::Mac
                       ? std::unique_ptr<Platform>(std::make_unique<MacPlatform>())
                       : std::make_unique<LinuxPlatform>())
        , folder(GetParam() == Flavour::Mac ? home / QStringLiteral("Library/Logs/Sweepwell")
                                            : home / QStringLiteral(".local/state/Sweepwell"))
        , file(folder + QStringLiteral("/cleanup.log")) {}

    // Declared first because members are initialised in this order: folder is built from home, and
    // file from folder.
    TempHome home;
    PlatformScope platform;
    QString folder;
    QString file;
};

std::string flavourName(const testing::TestParamInfo<Flavour> &info) {
    return info.param == Flavour::Mac ? "Mac" : "Linux";
}

} // namespace

TEST_P(LoggerTest, ReadingThePathCreatesTheFolderButNotTheFile) {
    ASSERT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(Logger::logPath(), file);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(Logger::logPath(), file) << "a folder that exists already is no error";
}

TEST_P(LoggerTest, FirstUseCreatesFolderAndFileWithOneLine) {
    // The stamp holds whole seconds. An entry written at 12:00:00.900 reads as 12:00:00, which
    // lies before an exact start time, hence a second of room on both sides.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    Logger::log(QStringLiteral("Moved to Trash: /a/b"));
    const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);

    const QByteArray text = contents(file);
    static const QRegularExpression line(QStringLiteral(
        "^\\[(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ)\\] Moved to Trash: /a/b\\n$"));
    const QRegularExpressionMatch match = line.match(QString::fromUtf8(text));
    ASSERT_TRUE(match.hasMatch()) << text.toStdString();
    const QDateTime stamp = QDateTime::fromString(match.captured(1), Qt::ISODate);
    EXPECT_EQ(stamp.timeSpec(), Qt::UTC);
    EXPECT_LE(before, stamp);
    EXPECT_LE(stamp, after);
}

TEST_P(LoggerTest, AppendsKeepEarlierLinesAndWriteUtf8) {
    QDir().mkpath(folder);
    QFile existing(file);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("[2020-01-01T00:00:00Z] from an earlier clean\n");
    existing.close();

    const QString accented =
        QStringLiteral("Moved to Trash: /Users/zo\u00eb/Caf\u00e9 \u65e5\u672c");
    Logger::log(QStringLiteral("first"));
    Logger::log(accented);

    // Splitting at line feeds gives one part more than there are feeds: three ended lines make
    // four parts, the last one empty. Without the final feed there would be three.
    const QList<QByteArray> lines = contents(file).split('\n');
    ASSERT_EQ(lines.size(), 4) << "three lines, each ended by a line feed";
    EXPECT_EQ(lines.at(0), "[2020-01-01T00:00:00Z] from an earlier clean");
    EXPECT_TRUE(lines.at(1).endsWith("] first"));
    EXPECT_TRUE(lines.at(2).endsWith(QByteArray(QByteArray("] ") + accented.toUtf8())));
    EXPECT_TRUE(lines.at(3).isEmpty());
    EXPECT_FALSE(contents(file).contains('\r'));
}

TEST_P(LoggerTest, ALogThatCannotBeOpenedKeepsItsContent) {
    // A log in the place of which stands a folder: it exists but cannot be
    // opened for appending, and nothing may replace it.
    TreeBuilder tree(folder);
    tree.file(QStringLiteral("cleanup.log/earlier"), 10);
    Logger::log(QStringLiteral("dropped"));
    EXPECT_TRUE(QFileInfo(file).isDir());
    EXPECT_EQ(contents(file + QStringLiteral("/earlier")), QByteArray(10, 'x'));

    // A log file without write permission keeps every byte.
    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "running with the capability to override permissions";
    // A run that can override permissions has returned by now, with the folder half checked. The
    // read-only log is made under another name because a folder still occupies the log's place;
    // that folder moves aside before the rename, since QFile::rename does not replace what exists.
    const QString readOnly = QDir(folder).filePath(QStringLiteral("readonly.log"));
    QFile earlier(readOnly);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("[2020-01-01T00:00:00Z] keep me\n");
    earlier.close();
    ASSERT_TRUE(QDir().rename(file, folder + QStringLiteral("/moved-aside")));
    ASSERT_TRUE(QFile::rename(readOnly, file));
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    Logger::log(QStringLiteral("dropped"));
    EXPECT_EQ(contents(file), "[2020-01-01T00:00:00Z] keep me\n");
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_P(LoggerTest, AFolderThatCannotBeCreatedIsSilent) {
    // A file where the log folder's parent should be.
    const QString parent = QFileInfo(folder).path();
    // Just the grandparent is made, which leaves the parent's name free for a file. On the Mac,
    // Library becomes a folder and Library/Logs a file, so Library/Logs/Sweepwell cannot be
    // created.
    QDir().mkpath(QFileInfo(parent).path());
    QFile blocker(parent);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("not a folder");
    blocker.close();

    EXPECT_EQ(Logger::logPath(), file);
    Logger::log(QStringLiteral("nowhere to go"));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(contents(parent), "not a folder");
}

TEST_P(LoggerTest, EveryEntryIsOneLineWithNoControlCharacterAndReadsBack) {
    struct Case {
        QString message;
        QString written;
    };
    // The backslash itself is doubled, which makes the escaping reversible: a line feed becomes a
    // backslash and n, while a backslash and n in the message become two backslashes and n.
    // Carriage return and tab have short forms too. The other control, separator and direction
    // characters listed become a backslash, u and four upper-case hex digits; accented letters and
    // ideographs stay as they are.
    const Case cases[] = {
        {QStringLiteral("a real\nline feed"), QStringLiteral("a real\\nline feed")},
        {QStringLiteral("the two characters \\n"), QStringLiteral("the two characters \\\\n")},
        {QStringLiteral("back\\slash\r"), QStringLiteral("back\\\\slash\\r")},
        {QStringLiteral("tab\tvertical\vform\f"),
         QStringLiteral("tab\\tvertical\\u000Bform\\u000C")},
        {QStringLiteral("\x1b[2J\x1b]0;title\x07"),
         QStringLiteral("\\u001B[2J\\u001B]0;title\\u0007")},
        {QStringLiteral("nul") + QChar(0) + QStringLiteral("del\x7f"),
         QStringLiteral("nul\\u0000del\\u007F")},
        {QStringLiteral("nel") + QChar(0x85) + QStringLiteral("csi") + QChar(0x9b),
         QStringLiteral("nel\\u0085csi\\u009B")},
        {QStringLiteral("line") + QChar(0x2028) + QStringLiteral("para") + QChar(0x2029),
         QStringLiteral("line\\u2028para\\u2029")},
        {QStringLiteral("fdp.") + QChar(0x202e) + QStringLiteral("exe"),
         QStringLiteral("fdp.\\u202Eexe")},
        {QStringLiteral("Caf\u00e9 \u65e5\u672c"), QStringLiteral("Caf\u00e9 \u65e5\u672c")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.written.toStdString());
        EXPECT_EQ(Logger::escaped(c.message), c.written);
        EXPECT_EQ(Logger::unescaped(c.written), c.message);
        Logger::log(c.message);
    }
    const QString text = QString::fromUtf8(contents(file));
    // The final line feed is cut off before splitting, so ten entries give ten parts and no empty
    // one. The fixture's home is new for each test, so line i belongs to case i.
    const QStringList lines = text.chopped(1).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), qsizetype(std::size(cases))) << "one line per entry";
    for (qsizetype i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(lines.at(i).endsWith(QStringLiteral("] ") + cases[i].written))
            << lines.at(i).toStdString();
        for (const QChar c : lines.at(i)) {
            const char16_t u = c.unicode();
            EXPECT_FALSE(u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029 ||
                         u == 0x202e)
                << "control character " << int(u) << " in line " << i;
        }
    }
    // Two messages that differ only in an escape's look never log the same.
    EXPECT_NE(Logger::escaped(QStringLiteral("a\nb")), Logger::escaped(QStringLiteral("a\\nb")));
}

// Runs each test twice, under names that end in /Mac and /Linux.
INSTANTIATE_TEST_SUITE_P(Flavours, LoggerTest, testing::Values(Flavour::Mac, Flavour::Linux),
                         flavourName);

#include "core/clean/AdminRunner.h"

#include "platform/LinuxPlatform.h"
#include "platform/MacPlatform.h"
#include "PlatformScope.h"
#include "RecordingTool.h"
#include "support/FakeTool.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Names that a shell or a script would misread if the argument were pasted
// in rather than passed as one word. Commands in them only create a file
// named "pwned" in the working folder, which the tests run in a temporary
// folder and check.
QStringList hostileNames() {
    return {
        QStringLiteral("it's a \"quoted\" name"),
        QStringLiteral("back\\slash \\\\ \\\" \\'"),
        QStringLiteral("$HOME $(touch pwned) ${PATH}"),
        QStringLiteral("`touch pwned`"),
        QStringLiteral("a; touch pwned; b"),
        QStringLiteral("a' ; touch pwned ; '"),
        QStringLiteral("line\nbreak\n"),
        QStringLiteral("carriage\rreturn"),
        QStringLiteral("tab\tand  spaces "),
        QStringLiteral("-rf"),
        QStringLiteral("--help"),
        QStringLiteral("Cafe\u0301 Zoe\u0308"),
        QStringLiteral("Caf\u00e9 \u65e5\u672c \U0001F600"),
        QStringLiteral("glob * ? [a]"),
        QStringLiteral("\" & quoted form of \"x\" & \""),
        QStringLiteral("end run"),
    };
}

// A path of more than 1,000 characters below `base`, each component within
// the file system's limit on names.
QString longPath(const QString &base) {
    QString path = base;
    for (int i = 0; i < 12; ++i)
        path += QLatin1Char('/') + QString(90, QLatin1Char('a' + i));
    return path;
}

// AppleScript's "quoted form of": the text in single quotes, each single
// quote written as '\''.
QString quotedForm(const QString &text) {
    QString inner = text;
    inner.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

enum class Flavour { Mac, Linux };

class AdminRunnerTest : public testing::TestWithParam<Flavour> {
protected:
    AdminRunnerTest()
        : platform(GetParam() == Flavour::Mac
                       ? std::unique_ptr<Platform>(std::make_unique<MacPlatform>())
                       : std::make_unique<LinuxPlatform>())
        , work(home / QStringLiteral("work")) {
        // Anything a broken quoting would run lands in the temporary home.
        previousFolder = QDir::currentPath();
        QDir::setCurrent(work.path(QString()));
    }
    ~AdminRunnerTest() override { QDir::setCurrent(previousFolder); }

    // Points the flavour's administrator tool at `tool`.
    void useAdminTool(const QString &tool) {
        SystemTools tools;
        (GetParam() == Flavour::Mac ? tools.osascript : tools.pkexec) = tool;
        Platform::current().setTools(tools);
    }

    TempHome home;
    PlatformScope platform;
    TreeBuilder work;
    QString previousFolder;
    FakeTools fakes;
};

std::string flavourName(const testing::TestParamInfo<Flavour> &info) {
    return info.param == Flavour::Mac ? "Mac" : "Linux";
}

QList<QByteArray> utf8(const QStringList &texts) {
    QList<QByteArray> result;
    for (const QString &text : texts)
        result.append(text.toUtf8());
    return result;
}

} // namespace

TEST_P(AdminRunnerTest, PassesAHostileArgumentByteForByteAsOneArgument) {
    const RecordingTool tool(fakes, QStringLiteral("admin"));
    useAdminTool(tool.path());
    QStringList arguments = hostileNames();
    arguments.append(longPath(QStringLiteral("/Library/Caches")));
    for (const QString &argument : std::as_const(arguments))
        ASSERT_TRUE(runAsAdmin(QStringLiteral("rm -rf"), argument).ok());

    const QList<QList<QByteArray>> calls = tool.calls();
    ASSERT_EQ(calls.size(), arguments.size());
    for (qsizetype i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(arguments.at(i).toStdString());
        QList<QByteArray> expected;
        if (GetParam() == Flavour::Mac) {
            // A constant script: the argument never becomes script text.
            expected =
                utf8({QStringLiteral("-e"), QStringLiteral("on run argv"), QStringLiteral("-e"),
                      QStringLiteral("do shell script \"rm -rf \" & quoted form of (item -1 "
                                     "of argv) with administrator privileges"),
                      QStringLiteral("-e"), QStringLiteral("end run"), QStringLiteral("--"),
                      arguments.at(i)});
        } else {
            expected = utf8({QStringLiteral("rm"), QStringLiteral("-rf"), QStringLiteral("--"),
                             arguments.at(i)});
        }
        EXPECT_EQ(calls.at(i), expected);
    }
    EXPECT_GT(calls.last().last().size(), 1000);
    EXPECT_FALSE(QFileInfo::exists(work.path(QStringLiteral("pwned"))));
}

TEST_P(AdminRunnerTest, TheHostileItemIsTheOneRemoved) {
    // Each hostile name is an item in a folder of its own, next to a file
    // that must stay; the long path is a folder nested deep enough.
    QStringList targets;
    const QStringList names = hostileNames();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString folder = QStringLiteral("case%1").arg(i);
        work.file(folder + QStringLiteral("/keep"), 1);
        const QString item = folder + QLatin1Char('/') + names.at(i);
        work.file(item + QStringLiteral("/inner"), 1);
        targets.append(work.path(item));
    }
    const QString deep = longPath(work.path(QStringLiteral("long")));
    work.file(deep.mid(work.path(QString()).size() + 1) + QStringLiteral("/inner"), 1);
    targets.append(deep);

    // The administrator tool, played by a script: pkexec runs the command
    // words as given; osascript's script runs "rm -rf " and the quoted form
    // of its last argument through the shell. The tool records the call; the
    // test replays the script's shell command in the temporary folder.
    const RecordingTool tool(fakes, QStringLiteral("admin"),
                             GetParam() == Flavour::Linux ? QStringLiteral("exec \"$@\"")
                                                          : QString());
    useAdminTool(tool.path());
    static const QRegularExpression script(QStringLiteral(
        "^do shell script \"(.*) \" & quoted form of \\(item -1 of argv\\) with administrator "
        "privileges$"));
    for (const QString &target : std::as_const(targets)) {
        SCOPED_TRACE(target.toStdString());
        ASSERT_TRUE(QFileInfo::exists(target));
        const AdminResult result = runAsAdmin(QStringLiteral("rm -rf"), target);
        ASSERT_TRUE(result.ok()) << result.error().message.toStdString();
        if (GetParam() == Flavour::Mac) {
            const QList<QByteArray> call = tool.calls().last();
            const QRegularExpressionMatch match = script.match(QString::fromUtf8(call.at(3)));
            ASSERT_TRUE(match.hasMatch());
            QProcess shell;
            shell.setWorkingDirectory(work.path(QString()));
            shell.start(QStringLiteral("/bin/sh"),
                        {QStringLiteral("-c"), match.captured(1) + QLatin1Char(' ') +
                                                   quotedForm(QString::fromUtf8(call.last()))});
            ASSERT_TRUE(shell.waitForFinished(60000));
            ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(target));
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names.at(i).toStdString());
        const QString folder = work.path(QStringLiteral("case%1").arg(i));
        const QStringList left =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_EQ(left, QStringList{QStringLiteral("keep")});
    }
    EXPECT_FALSE(QFileInfo::exists(work.path(QStringLiteral("pwned"))));
}

// The macOS script's shell command: pkexec runs no shell.
using MacAdminScriptTest = AdminRunnerTest;

TEST_P(MacAdminScriptTest, TheQuotedWordReachesTheCommandUnchanged) {
    // The script's shell command, replayed with a recorder as the command:
    // the one word it receives is the argument, byte for byte.
    const RecordingTool admin(fakes, QStringLiteral("admin"));
    const RecordingTool command(fakes, QStringLiteral("command"));
    useAdminTool(admin.path());
    QStringList arguments = hostileNames();
    arguments.append(longPath(QStringLiteral("/Library/Caches")));
    for (const QString &argument : std::as_const(arguments)) {
        ASSERT_TRUE(runAsAdmin(command.path(), argument).ok());
        const QList<QByteArray> call = admin.calls().last();
        const QString script = QString::fromUtf8(call.at(3));
        const QString prefix = QStringLiteral("do shell script \"");
        const QString suffix =
            QStringLiteral(" \" & quoted form of (item -1 of argv) with administrator privileges");
        ASSERT_TRUE(script.startsWith(prefix) && script.endsWith(suffix));
        // osascript may or may not hand "--" on to the script; item -1 is the
        // argument either way.
        QList<QByteArray> argv = call.mid(6);
        ASSERT_FALSE(argv.isEmpty());
        QProcess shell;
        shell.setWorkingDirectory(work.path(QString()));
        shell.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"),
                     script.mid(prefix.size(), script.size() - prefix.size() - suffix.size()) +
                         QLatin1Char(' ') + quotedForm(QString::fromUtf8(argv.last()))});
        ASSERT_TRUE(shell.waitForFinished(60000));
    }
    const QList<QList<QByteArray>> received = command.calls();
    ASSERT_EQ(received.size(), arguments.size());
    for (qsizetype i = 0; i < received.size(); ++i)
        EXPECT_EQ(received.at(i), QList<QByteArray>{arguments.at(i).toUtf8()})
            << arguments.at(i).toStdString();
    EXPECT_FALSE(QFileInfo::exists(work.path(QStringLiteral("pwned"))));
}

TEST_P(AdminRunnerTest, ReportsTheToolsOutcome) {
    const struct {
        const char *what;
        int status;
        QString out;
        QString err;
        bool ok;
        QString message;
        QString output;
    } cases[] = {
        {"success with no output", 0, QString(), QString(), true, QString(), QString()},
        {"success returns standard output", 0, QStringLiteral("done\n"), QStringLiteral("noise"),
         true, QString(), QStringLiteral("done\n")},
        {"a failure with nothing on standard error", 1, QString(), QString(), false,
         QStringLiteral("command exited with status 1"), QString()},
        {"a failure with only blank lines", 126, QString(), QStringLiteral("\n \n\t\n"), false,
         QStringLiteral("command exited with status 126"), QString()},
        {"a cancelled prompt", 1, QString(),
         QStringLiteral("\n\n0:50: execution error: User canceled. (-128)\n\n"), false,
         QStringLiteral("0:50: execution error: User canceled. (-128)"), QString()},
        {"the command's own error", 1, QStringLiteral("ignored"),
         QStringLiteral("  rm: /x: Operation not permitted\n"), false,
         QStringLiteral("rm: /x: Operation not permitted"), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        useAdminTool(fakes.addPrinting(QStringLiteral("admin"), c.out, c.status, c.err));
        const AdminResult result = runAsAdmin(QStringLiteral("rm -rf"), QStringLiteral("/x"));
        EXPECT_EQ(result.ok(), c.ok);
        EXPECT_EQ(result.error().message, c.message);
        EXPECT_EQ(result.standardOutput(), c.output);
    }

    useAdminTool(fakes.missing(QStringLiteral("admin")));
    const AdminResult missing = runAsAdmin(QStringLiteral("rm -rf"), QStringLiteral("/x"));
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error().message.startsWith(QStringLiteral("couldn't launch ")))
        << missing.error().message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Flavours, AdminRunnerTest, testing::Values(Flavour::Mac, Flavour::Linux),
                         flavourName);
INSTANTIATE_TEST_SUITE_P(Mac, MacAdminScriptTest, testing::Values(Flavour::Mac), flavourName);

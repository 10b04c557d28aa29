// The version the program reports, and the script that records the git
// revision at build time, run over checkouts, plain folders and folders
// inside someone else's repository.

#include "core/BuildInfo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The default exit code of -1 stands for a program that gave no exit code of its own, so a check
// against 0 covers that case too.
struct ToolRun {
    int exitCode = -1;
    QString output;
};

// Runs a program to its end and returns its exit code and output. A program that cannot be
// started, takes longer than 60 seconds or crashes gives the default ToolRun.
ToolRun run(const QString &program, const QStringList &arguments) {
    QProcess process;
    // Error messages land in the output as well, so the output is the plain answer only when the
    // program printed no messages.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    // Trimming removes the newline git prints after its answer, which would break comparisons with
    // paths and hashes.
    return {process.exitCode(), QString::fromUtf8(process.readAll()).trimmed()};
}

// Runs git inside the folder without changing this process's working directory. The name and email
// let a commit succeed on a machine with no git identity set up; these options must stand before
// the subcommand.
ToolRun git(const QString &folder, QStringList arguments) {
    arguments = QStringList{QStringLiteral("-C"), folder,
                            QStringLiteral("-c"), QStringLiteral("user.name=Test"),
                            QStringLiteral("-c"), QStringLiteral("user.email=test@example.org")} +
                arguments;
    return run(QStringLiteral("git"), arguments);
}

bool hasGit() {
    return !QStandardPaths::findExecutable(QStringLiteral("git")).isEmpty();
}

// A failed ASSERT leaves only this function, and the calling test goes on. The content reaches the
// disk when the QFile is destroyed on return, before the caller runs git again.
void writeFile(const QString &path, const QByteArray &content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

// Makes `folder` a git repository whose one commit holds `name`.
bool commitOneFile(const QString &folder, const QString &name) {
    QFile file(folder + u'/' + name);
    if (!file.open(QIODevice::WriteOnly) || file.write("first\n") == -1)
        return false;
    // Closing flushes the buffered text, so that git add sees the content and not an empty file.
    file.close();
    // The steps depend on each other, and the first one that fails skips the rest.
    return git(folder, {QStringLiteral("init"), QStringLiteral("-q")}).exitCode == 0 &&
           git(folder, {QStringLiteral("add"), name}).exitCode == 0 &&
           git(folder, {QStringLiteral("commit"), QStringLiteral("-qm"), QStringLiteral("first")})
                   .exitCode == 0;
}

// Runs cmake/BuildInfo.cmake for the given source folder and returns the
// revision it recorded; nullopt when the script failed or wrote no value.
std::optional<QString> recordedRevision(const QString &sourceDir, const QString &output) {
    // CMake's script mode sees only the variables defined before -P, so the -D arguments have to
    // come first.
    const ToolRun result =
        run(QStringLiteral(SWEEPWELL_CMAKE),
            {QStringLiteral("-DSOURCE_DIR=") + sourceDir, QStringLiteral("-DOUTPUT=") + output,
             QStringLiteral("-DVERSION=2.3.4"), QStringLiteral("-DAPP_ID=org.example.Test"),
             QStringLiteral("-P"), QStringLiteral(SWEEPWELL_SOURCE_DIR "/cmake/BuildInfo.cmake")});
    if (result.exitCode != 0)
        return std::nullopt;
    QFile header(output);
    if (!header.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = QString::fromUtf8(header.readAll());
    // The version and id passed in must come back out unchanged, or the header counts as not
    // written.
    if (!text.contains(QLatin1String("version[] = \"2.3.4\"")) ||
        !text.contains(QLatin1String("applicationId[] = \"org.example.Test\"")))
        return std::nullopt;
    // The group also matches when nothing stands between the quotes. A header without a revision
    // therefore gives an empty string, which stays distinct from nullopt.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("revision\\[\\] = \"([^\"]*)\"")).match(text);
    return match.hasMatch() ? std::optional(match.captured(1)) : std::nullopt;
}

} // namespace

TEST(BuildInfo, ReportsTheProjectVersionAndApplicationId) {
    EXPECT_EQ(BuildInfo::version(), QStringLiteral(SWEEPWELL_PROJECT_VERSION));
    EXPECT_EQ(BuildInfo::applicationId(), QStringLiteral(SWEEPWELL_APP_ID));
}

TEST(BuildInfo, VersionTextNamesTheRevisionWhenThereIsOne) {
    const QString revision = BuildInfo::revision();
    if (revision.isEmpty())
        EXPECT_EQ(BuildInfo::versionText(), BuildInfo::version());
    else
        EXPECT_EQ(BuildInfo::versionText(),
                  BuildInfo::version() + QStringLiteral(" (") + revision + u')');
}

// Built from this checkout: the recorded revision is the checkout's commit.
TEST(BuildInfo, RevisionIsTheCommitOfTheCheckoutItWasBuiltFrom) {
    const QString sourceDir = QStringLiteral(SWEEPWELL_SOURCE_DIR);
    // Without git the default ToolRun has exit code -1, so this case takes the same branch as a
    // folder outside any checkout.
    const ToolRun toplevel =
        hasGit() ? git(sourceDir, {QStringLiteral("rev-parse"), QStringLiteral("--show-toplevel")})
                 : ToolRun{};
    // Canonical paths resolve symbolic links, so two spellings of one folder compare equal. A
    // different top level means that the sources merely lie inside some other repository.
    if (toplevel.exitCode != 0 ||
        QDir(toplevel.output).canonicalPath() != QDir(sourceDir).canonicalPath()) {
        EXPECT_EQ(BuildInfo::revision(), QString());
        return;
    }
    const QString head =
        git(sourceDir, {QStringLiteral("rev-parse"), QStringLiteral("HEAD")}).output;
    QString revision = BuildInfo::revision();
    // The sources may have had uncommitted changes when they were built, and the suffix is not
    // part of the hash.
    revision.remove(QRegularExpression(QStringLiteral("-dirty$")));
    // The length is checked separately because startsWith() alone would accept an empty or
    // shortened revision.
    EXPECT_EQ(revision.size(), 12);
    EXPECT_TRUE(head.startsWith(revision))
        << revision.toStdString() << " is not the start of " << head.toStdString();
}

TEST(BuildInfoScript, RecordsNoRevisionForSourcesOutsideAnyCheckout) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sweepwell-1.0.0")));
    // A nullopt never equals a QString, so a script that fails does not pass as one that recorded
    // no revision.
    EXPECT_EQ(recordedRevision(dir.filePath(QStringLiteral("sweepwell-1.0.0")),
                               dir.filePath(QStringLiteral("BuildInfoValues.h"))),
              QString());
}

// A tarball unpacked inside another project's checkout must not report that
// project's commit.
TEST(BuildInfoScript, RecordsNoRevisionForSourcesInsideAnotherRepository) {
    if (!hasGit())
        GTEST_SKIP() << "git is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The outer repository needs a commit, so that there is a revision the script could wrongly
    // pick up.
    ASSERT_TRUE(commitOneFile(dir.path(), QStringLiteral("README")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sweepwell-1.0.0")));
    EXPECT_EQ(recordedRevision(dir.filePath(QStringLiteral("sweepwell-1.0.0")),
                               dir.filePath(QStringLiteral("BuildInfoValues.h"))),
              QString());
}

// Its own checkout: the commit, and "-dirty" once a tracked file changed
// (an untracked file alone does not count).
TEST(BuildInfoScript, RecordsTheCommitAndUncommittedChangesOfItsOwnCheckout) {
    if (!hasGit())
        GTEST_SKIP() << "git is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("source"));
    const QString header = dir.filePath(QStringLiteral("BuildInfoValues.h"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("source")));
    ASSERT_TRUE(commitOneFile(source, QStringLiteral("main.cpp")));
    const QString head = git(source, {QStringLiteral("rev-parse"), QStringLiteral("HEAD")}).output;

    writeFile(source + QStringLiteral("/notes.txt"), "untracked\n");
    EXPECT_EQ(recordedRevision(source, header), head.left(12));

    // Replaces the committed "first" line, which makes a tracked file differ from HEAD.
    writeFile(source + QStringLiteral("/main.cpp"), "int main() { return 1; }\n");
    // The header path is the same as before, so the script must also replace a value it recorded
    // earlier.
    EXPECT_EQ(recordedRevision(source, header), head.left(12) + QStringLiteral("-dirty"));
}

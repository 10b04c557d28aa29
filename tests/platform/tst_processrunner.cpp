/*
 * Runs small scripts through runShellCapturingStderr and checks what comes back in a
 * ProcessOutput: exit status, standard output and standard error. Each test owns a FakeTools,
 * which gives it the path of a scripted tool, or of a missing one, to run. For the argument test
 * it also hands back the arguments the tool was called with.
 */
#include "platform/ProcessRunner.h"

#include "support/FakeTool.h"

#include <gtest/gtest.h>

TEST(ProcessRunner, LaunchFailureGivesMessageAndMinusOne) {
    FakeTools tools;
    const QString missing = tools.missing(QStringLiteral("tool"));
    const ProcessOutput out = runShellCapturingStderr(missing, {});
    EXPECT_EQ(out.status, -1);
    EXPECT_TRUE(out.standardOutput.isEmpty());
    EXPECT_TRUE(out.standardError.startsWith(QStringLiteral("couldn't launch ") + missing +
                                             QStringLiteral(": ")))
        << out.standardError.toStdString();
    // The known text plus ": " is size() + 2 characters long, so a strictly larger size means at
    // least one character of reason.
    EXPECT_GT(out.standardError.size(),
              QString(QStringLiteral("couldn't launch ") + missing).size() + 2)
        << "the reason follows the colon";
}

TEST(ProcessRunner, ReturnsStatusAndBothStreamsUntouched) {
    FakeTools tools;
    const QString quiet = tools.add(QStringLiteral("quiet"), QStringLiteral("exit 3"));
    ProcessOutput out = runShellCapturingStderr(quiet, {});
    EXPECT_EQ(out.status, 3);
    EXPECT_TRUE(out.standardOutput.isEmpty());
    EXPECT_TRUE(out.standardError.isEmpty());

    // The leading blank and the two final line breaks would vanish if the runner trimmed, and the
    // é shows that the bytes are decoded as UTF-8.
    const QString both = tools.add(QStringLiteral("both"),
                                   QStringLiteral("printf ' out\\n\\n'; printf 'é err' >&2"));
    out = runShellCapturingStderr(both, {});
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.standardOutput, QStringLiteral(" out\n\n"));
    EXPECT_EQ(out.standardError, QStringLiteral("é err"));
}

TEST(ProcessRunner, InvalidUtf8EmptiesOnlyThatStream) {
    FakeTools tools;
    // Octal 377 and 376 are the bytes 0xFF and 0xFE, which never occur in UTF-8; the readable "ok"
    // before them is dropped too.
    const QString bad = tools.add(
        QStringLiteral("bad"), QStringLiteral("printf 'ok\\377\\376'; printf 'fine' >&2; exit 2"));
    const ProcessOutput out = runShellCapturingStderr(bad, {});
    EXPECT_TRUE(out.standardOutput.isEmpty());
    EXPECT_EQ(out.standardError, QStringLiteral("fine"));
    EXPECT_EQ(out.status, 2);
}

TEST(ProcessRunner, ArgumentsReachTheChildUnchanged) {
    FakeTools tools;
    const QString echo = tools.add(QStringLiteral("echo"), QString());
    const QStringList args{QStringLiteral("two words"), QStringLiteral("it's \"quoted\""),
                           QStringLiteral("$HOME;`x`|*"), QString(), QStringLiteral("-n")};
    EXPECT_EQ(runShellCapturingStderr(echo, args).status, 0);
    // Asserted, not expected, because first() below needs a non-empty list.
    ASSERT_EQ(tools.calls(QStringLiteral("echo")).size(), 1);
    EXPECT_EQ(tools.calls(QStringLiteral("echo")).first(), args);
}

TEST(ProcessRunner, ChildWritingMegabytesToBothStreamsDoesNotStall) {
    FakeTools tools;
    // 2 MiB to each stream, interleaved, far beyond what a pipe buffers.
    const QString noisy = tools.add(QStringLiteral("noisy"),
                                    QStringLiteral("head -c 2097152 /dev/zero | tr '\\0' a &\n"
                                                   "head -c 2097152 /dev/zero | tr '\\0' b >&2\n"
                                                   "wait\nexit 0"));
    // Reading one stream to its end before the other would hang: the child would block on the full
    // second pipe and never close the first.
    const ProcessOutput out = runShellCapturingStderr(noisy, {});
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.standardOutput.size(), 2097152);
    EXPECT_EQ(out.standardError.size(), 2097152);
    EXPECT_EQ(out.standardOutput.count(QLatin1Char('a')), 2097152);
}

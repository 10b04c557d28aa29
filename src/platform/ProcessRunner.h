#pragma once

#include <QString>
#include <QStringList>

// What a child process left behind.
struct ProcessOutput {
    // Decoded as UTF-8; a stream that is not valid UTF-8 becomes empty.
    QString standardOutput;
    // Or, when the child never started, "couldn't launch <path>: <reason>".
    QString standardError;
    // The exit status; -1 when the child was never started.
    int status = -1;
};

// Runs `executable` directly (never through a shell) with `arguments`, each
// reaching the child as exactly one argument, and waits for it to exit. Both
// output streams are drained concurrently, so a child that fills one pipe
// while the other is open cannot stall. Callable from any thread; blocks it.
ProcessOutput runShellCapturingStderr(const QString &executable, const QStringList &arguments);

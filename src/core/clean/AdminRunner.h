#pragma once

#include "core/clean/AdminResult.h"

#include <QString>
#include <QStringList>

// Runs `command` (a constant program with its options, never built from data)
// followed by `argument` as exactly one word, with administrator rights behind
// the system's password prompt. Synchronous: returns once the prompt has been
// answered and the command has ended. Callable from any thread that may block.
//
// Success carries the command's standard output. Otherwise the message is the
// tool's standard error without surrounding white space, or "command exited
// with status N" when that is empty. A cancelled prompt is a failure like any
// other. Nothing is retried or logged here.
AdminResult runAsAdmin(const QString &command, const QString &argument);

// Runs `program` (an absolute path) with exactly `arguments`, each one word
// that no shell reads, with administrator rights, and reports like
// runAsAdmin(). Fails at once where the platform has no such runner.
AdminResult runToolAsAdmin(const QString &program, const QStringList &arguments);

#pragma once

#include <QByteArray>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The subcommands. Each takes its own arguments, prints its output and
// returns the exit status (ExitStatus.h). They run on the thread of the
// QCoreApplication, which must exist; a scan or clean spins a local event
// loop so that the background workers can reach that thread.
namespace Commands {

struct Invocation {
    // "sweepwell <command>" followed by the command's arguments, as text.
    QStringList arguments;
    // The same arguments as the bytes the program received (for file names
    // that are not valid UTF-8).
    QList<QByteArray> rawArguments;
};

int scan(const Invocation &invocation);
int clean(const Invocation &invocation);
int log(const Invocation &invocation);
int categories(const Invocation &invocation);
int terms(const Invocation &invocation);
int putBack(const Invocation &invocation);

// Parses the command's arguments. Returns nothing when the command should
// run; otherwise the exit status after printing the command's help (0) or
// the error with a hint (usage error). Positional arguments are refused.
std::optional<int> parse(QCommandLineParser &parser, const Invocation &invocation,
                         const QString &description);

// Whether the terms of use are accepted; if not, says so for `command` on
// standard error with how to read and accept them.
bool termsAccepted(const QString &command);

// The exit-status section shared by every help text.
QString exitStatusHelp();

} // namespace Commands

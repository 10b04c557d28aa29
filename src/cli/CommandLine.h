#pragma once

#include <QByteArray>
#include <QList>

// The command-line face of the program: `sweepwell COMMAND [OPTIONS]`.
// Subcommands are a table (CommandLine.cpp): adding one is a row there and
// a function in Commands.h.
namespace CommandLine {

// Runs the command named by `arguments` (the program's argv, as received).
// Needs a QCoreApplication. Returns the exit status.
int run(const QList<QByteArray> &arguments);

} // namespace CommandLine

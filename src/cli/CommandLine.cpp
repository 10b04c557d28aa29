/*
 * Turns the raw argument list into one subcommand call. The second element is checked against the
 * help and version words, then looked up in a constant table whose rows pair a name with a summary
 * and a function. The matching function gets the rest of the arguments both as text and as bytes,
 * and its return value becomes the exit status. The help text walks the same table, so a new row
 * is listed and can be run at once.
 */
#include "cli/CommandLine.h"

#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <algorithm>

namespace {

// The strings are read as Latin-1 both for the help and for matching, so names and summaries must
// stay plain ASCII.
struct Subcommand {
    const char *name;
    const char *summary;
    int (*run)(const Commands::Invocation &);
};

// In the order the help lists them.
constexpr Subcommand subcommands[] = {
    {"scan", "List what each category finds, with tiers and sizes (read-only)", &Commands::scan},
    {"clean", "Remove items of the named categories, to the Trash unless stated", &Commands::clean},
    {"put-back", "Put the items a clean moved to the Trash back where they were",
     &Commands::putBack},
    {"log", "Show the cleanup log", &Commands::log},
    {"categories", "List the kinds of data the program knows", &Commands::categories},
    {"terms", "Show the terms of use, or accept them", &Commands::terms},
};

QString help() {
    QString text = QStringLiteral(
        "Usage: sweepwell [COMMAND [OPTIONS]]\n"
        "\n"
        "Finds what fills the hidden part of the disk (caches, logs, developer data, Trash,\n"
        "backups), explains each kind with a risk tier, and removes only what you name.\n"
        "Without a command, opens the window.\n"
        "\n"
        "Commands:\n");
    // A width of -11 pads the name on the right to 11 columns: "scan" gets seven spaces. A name
    // longer than 11 characters would push its summary out of line.
    for (const Subcommand &command : subcommands)
        text += QStringLiteral("  %1  %2\n")
                    .arg(QString::fromLatin1(command.name), -11)
                    .arg(QString::fromLatin1(command.summary));
    text += QStringLiteral("\n"
                           "Options:\n"
                           "  -h, --help     Show this help; `sweepwell COMMAND --help` shows a "
                           "command's\n"
                           "  -v, --version  Show the program's version\n"
                           "\n");
    return text + Commands::exitStatusHelp();
}

} // namespace

int CommandLine::run(const QList<QByteArray> &arguments) {
    // Element 0 is the program's own name, so a size of 1 means no command. Returning here also
    // keeps at(1) below within range.
    if (arguments.size() < 2) {
        Console::err(QStringLiteral("sweepwell: no command given\n"));
        return ExitStatus::usage;
    }
    const QString first = QFile::decodeName(arguments.at(1));
    if (first == QLatin1String("--help") || first == QLatin1String("-h") ||
        first == QLatin1String("help")) {
        Console::out(help());
        return ExitStatus::success;
    }
    if (first == QLatin1String("--version") || first == QLatin1String("-v")) {
        Console::out(QStringLiteral("sweepwell ") + QCoreApplication::applicationVersion() +
                     QLatin1Char('\n'));
        return ExitStatus::success;
    }
    // The whole word must match, case included: "scan" is found, "Scan" and "sc" are not.
    const auto command =
        std::find_if(std::begin(subcommands), std::end(subcommands),
                     [&first](const Subcommand &s) { return first == QLatin1String(s.name); });
    if (command == std::end(subcommands)) {
        Console::err(QStringLiteral("sweepwell: unknown command \u201c") +
                     Console::printable(first) +
                     QStringLiteral("\u201d\nTry \u201csweepwell --help\u201d.\n"));
        return ExitStatus::usage;
    }

    Commands::Invocation invocation;
    // Name and command form a single element because QCommandLineParser skips element 0 as the
    // program name, and the commands use it as the prefix of their messages. `sweepwell log --tail
    // 5` becomes {"sweepwell log", "--tail", "5"}. Both lists grow together, so an index means the
    // same argument in each.
    invocation.arguments.append(QStringLiteral("sweepwell ") + first);
    invocation.rawArguments.append(arguments.at(1));
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        invocation.arguments.append(QFile::decodeName(arguments.at(i)));
        invocation.rawArguments.append(arguments.at(i));
    }
    return command->run(invocation);
}

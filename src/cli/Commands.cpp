/*
 * Holds what the subcommands share before and around their own work: parsing with a common --help,
 * the exit-status text and the check of the terms. A command adds its options to a parser, passes
 * it to parse() and stops if a status comes back; otherwise it reads its options from that same
 * parser.
 */
#include "cli/Commands.h"

#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "core/state/Legal.h"

// The caller must add its own options first and leave "h" and "help" to this function. Test the
// result for presence, not for its value: after --help it holds 0, which still means stop.
std::optional<int> Commands::parse(QCommandLineParser &parser, const Invocation &invocation,
                                   const QString &description) {
    const QString command = invocation.arguments.value(0);
    parser.setApplicationDescription(description);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    parser.addOption(help);
    // parse() reports an error by returning false, whereas process() would end the program itself.
    // An unknown option fails here even when --help is also given.
    if (!parser.parse(invocation.arguments)) {
        Console::err(command + QStringLiteral(": ") + parser.errorText() +
                     QStringLiteral("\nTry \u201c") + command + QStringLiteral(" --help\u201d.\n"));
        return ExitStatus::usage;
    }
    // Checked before the positional arguments, so `sweepwell log --help extra` prints the help
    // instead of an error.
    if (parser.isSet(help)) {
        Console::out(parser.helpText() + QLatin1Char('\n') + exitStatusHelp());
        return ExitStatus::success;
    }
    if (!parser.positionalArguments().isEmpty()) {
        Console::err(command + QStringLiteral(": unexpected argument \u201c") +
                     Console::printable(parser.positionalArguments().constFirst()) +
                     QStringLiteral("\u201d\nTry \u201c") + command +
                     QStringLiteral(" --help\u201d.\n"));
        return ExitStatus::usage;
    }
    return std::nullopt;
}

QString Commands::exitStatusHelp() {
    return QStringLiteral(
        "Exit status:\n"
        "  0  success (a clean or put-back without --yes, or a clean with --dry-run,\n"
        "     changes nothing)\n"
        "  1  some items could not be removed or put back; each is reported on\n"
        "     standard error and in the JSON document\n"
        "  2  usage error, or a clean or put-back refused before anything was touched\n");
}

bool Commands::termsAccepted(const QString &command) {
    if (Legal::hasAcceptedCurrentTerms())
        return true;
    Console::err(command + QStringLiteral(": the terms of use have not been accepted; read "
                                          "them with \u201csweepwell terms\u201d and accept "
                                          "them with \u201csweepwell terms --accept\u201d\n"));
    return false;
}

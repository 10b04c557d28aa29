/*
 * Prints the terms of use followed by their acceptance state, or records the acceptance when
 * --accept is given. The two paths exclude each other: accepting returns before the text is
 * printed. Both end with the success status.
 */
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "core/state/Legal.h"

int Commands::terms(const Invocation &invocation) {
    QCommandLineParser parser;
    const QCommandLineOption accept(
        QStringLiteral("accept"),
        QStringLiteral("Accept the terms shown by \u201csweepwell terms\u201d (the same record "
                       "the window keeps)."));
    parser.addOption(accept);
    if (const auto status = parse(parser, invocation,
                                  QStringLiteral("Shows the terms of use and whether they are "
                                                 "accepted. \u201csweepwell clean\u201d and "
                                                 "\u201csweepwell put-back\u201d refuse to run "
                                                 "until they are.")))
        return *status;

    // Fetched once, ahead of the branch, so whichever message is printed names the current
    // version.
    const QString version = Legal::currentTermsVersion.toString();
    if (parser.isSet(accept)) {
        Legal::recordAcceptance();
        Console::out(QStringLiteral("Accepted the terms of use, version ") + version +
                     QStringLiteral(".\n"));
        return ExitStatus::success;
    }
    Console::out(Legal::fullTermsText() + QStringLiteral("\n\n"));
    // Only the closing sentence depends on the answer. The exit status is success either way, so a
    // script cannot tell from it whether the terms are accepted.
    if (Legal::hasAcceptedCurrentTerms()) {
        Console::out(QStringLiteral("You have accepted these terms (version ") + version +
                     QStringLiteral(").\n"));
    } else {
        Console::out(QStringLiteral("Not accepted yet. To accept version ") + version +
                     QStringLiteral(", run: sweepwell terms --accept\n"));
    }
    return ExitStatus::success;
}

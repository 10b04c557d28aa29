/*
 * Lists the catalogue without scanning it, either as one JSON document or as a text table whose
 * first column is as wide as the longest id.
 */
#include "cli/Catalogue.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "cli/JsonOutput.h"

#include <QJsonArray>

int Commands::categories(const Invocation &invocation) {
    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Print one JSON document instead of the table."));
    parser.addOption(json);
    // A status returned here ends the command at once; without one the options are ready to be
    // read.
    if (const auto status = parse(
            parser, invocation,
            QStringLiteral("Lists the kinds of data the program knows: id, risk tier and name. "
                           "The ids are what --category takes.")))
        return *status;

    const Catalogue catalogue;
    if (parser.isSet(json)) {
        QJsonArray categories;
        for (const CleanupCategory *category : catalogue.all())
            categories.append(JsonOutput::category(*category, false));
        Console::outBytes(JsonOutput::document(QStringLiteral("categories"),
                                               {{QStringLiteral("categories"), categories}}));
        return ExitStatus::success;
    }
    qsizetype width = 0;
    for (const CleanupCategory *category : catalogue.all())
        width = std::max(width, category->id().size());
    // A negative width aligns to the left and pads without ever cutting: an id of 6 characters in
    // a width of 10 gets four spaces, then the two that part the columns. Eight is the length of
    // "advanced".
    QString text = QStringLiteral("%1  %2  %3\n")
                       .arg(QStringLiteral("ID"), -int(width))
                       .arg(QStringLiteral("TIER"), -8)
                       .arg(QStringLiteral("NAME"));
    for (const CleanupCategory *category : catalogue.all()) {
        // The name is filled in last, so a percent sign in it cannot be taken for a placeholder by
        // a later arg call.
        text += QStringLiteral("%1  %2  %3\n")
                    .arg(category->id(), -int(width))
                    .arg(JsonOutput::tierName(category->tier()), -8)
                    .arg(Console::printable(category->name()));
    }
    Console::out(text);
    return ExitStatus::success;
}

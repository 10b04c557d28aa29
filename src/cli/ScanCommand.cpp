/*
 * Parses the options, has the catalogue turn the requested ids into categories, scans those and
 * prints the findings as a table or as one JSON document. Parsing and picking can each end the
 * command with an exit status before anything is scanned. The scan leaves its findings in the
 * picked category objects, and both forms of output read them from there, so it has to run before
 * either.
 */
#include "cli/Catalogue.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "cli/JsonOutput.h"
#include "cli/Table.h"

#include <QJsonArray>

int Commands::scan(const Invocation &invocation) {
    QCommandLineParser parser;
    const QCommandLineOption category(
        QStringLiteral("category"),
        QStringLiteral("Scan only the category <id> (repeatable; default: every category)."),
        QStringLiteral("id"));
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Print one JSON document instead of the table."));
    parser.addOption(category);
    parser.addOption(json);
    if (const auto status =
            parse(parser, invocation,
                  QStringLiteral("Lists what each category finds, with its tier, size and items. "
                                 "Read-only.\nProgress is shown on standard error while it is a "
                                 "terminal.")))
        return *status;

    Catalogue catalogue;
    const auto picked = catalogue.pick(parser.values(category), invocation.arguments.value(0));
    // Checked before the pointer is dereferenced: without a selection there is nothing to scan,
    // and the command ends with the usage status.
    if (!picked)
        return ExitStatus::usage;
    Catalogue::scan(*picked);

    if (parser.isSet(json)) {
        QJsonArray categories;
        qint64 total = 0;
        qsizetype count = 0;
        for (const CleanupCategory *entry : *picked) {
            categories.append(JsonOutput::category(*entry, true));
            total += entry->totalSize();
            // Counts every item found, including those the table marks as not removable, so both
            // forms report the same number.
            count += entry->items().size();
        }
        Console::outBytes(JsonOutput::document(QStringLiteral("scan"),
                                               {{QStringLiteral("categories"), categories},
                                                {QStringLiteral("size_bytes"), total},
                                                {QStringLiteral("item_count"), count}}));
        return ExitStatus::success;
    }
    Console::out(Table::scan(*picked));
    return ExitStatus::success;
}

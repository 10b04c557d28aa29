/*
 * Lists recorded cleans, shows what putting one back would do, or does it. Commands::putBack()
 * checks the options, finds the record and passes it to plan() or, with --yes, to perform(); with
 * no choice or with --list it goes to list() instead. The three share the helpers that turn
 * entries and records into labels and JSON. In each mode the JSON goes out as one document on
 * standard output, and failures are also told on standard error.
 */
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "cli/JsonOutput.h"
#include "cli/Table.h"
#include "core/clean/PutBack.h"
#include "core/state/Legal.h"
#include "platform/Formatting.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

namespace {

using CleanRecord::Entry;
using CleanRecord::Record;
using TrashRestore::Status;

QString itemsWord(qsizetype count) {
    return count == 1 ? QStringLiteral("item") : QStringLiteral("items");
}

// When the record's clean happened, in UTC as the cleanup log shows times.
QString timeText(const Record &record) {
    // The format yields 23 characters, such as "2024-01-31 09:05:00 UTC", which is the width
    // list() gives its time column. Change both together.
    const QDateTime time = PutBack::timeOf(record);
    return time.isValid() ? time.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC'"))
                          : QStringLiteral("unknown time");
}

// An entry that was not trashed is answered by its kind alone, without asking TrashRestore. For
// the others the location is checked together with the recorded identity.
bool isInTrash(const Entry &entry) {
    return entry.kind == Entry::Kind::Trashed &&
           TrashRestore::isInTrash(entry.location, entry.identity);
}

// Falls back to the display name for an entry recorded without an original path. The result is
// escaped, so it fits on one line of output.
QString label(const Entry &entry) {
    return Console::printable(entry.originalPath.isEmpty() ? entry.displayName
                                                           : QFile::decodeName(entry.originalPath));
}

// A stable word for each outcome, for scripts.
QString statusName(const PutBack::ItemOutcome &outcome) {
    // An outcome without a status belongs to an item that never went to the Trash, so there was
    // nothing to restore. This test must come before the status is dereferenced.
    if (!outcome.status)
        return QStringLiteral("removed-permanently");
    switch (*outcome.status) {
    case Status::PutBack:
        return QStringLiteral("put-back");
    case Status::PlaceTaken:
        return QStringLiteral("place-taken");
    case Status::AlreadyBack:
        return QStringLiteral("already-back");
    case Status::Gone:
        return QStringLiteral("gone");
    case Status::NotTheSame:
        return QStringLiteral("not-the-same");
    // Leaves the switch to share the return below, which also covers a value outside the
    // enumeration.
    case Status::Failed:
        break;
    }
    return QStringLiteral("failed");
}

// Whether the item counts as a failure: it was to be put back and is not
// at its place.
bool failed(const PutBack::ItemOutcome &outcome) {
    // The status is tested first so that permanently removed items do not count as failures: they
    // could not be put back in the first place.
    return outcome.status && !outcome.fine();
}

// The status word is passed in because plan() and perform() use different ones: "planned" before
// the fact, "put-back" or "place-taken" after it.
QJsonObject entryJson(const Entry &entry, const QString &status) {
    QJsonObject object{{QStringLiteral("name"), entry.displayName},
                       {QStringLiteral("category"), entry.categoryName},
                       {QStringLiteral("size_bytes"), entry.sizeBytes},
                       {QStringLiteral("status"), status}};
    if (!entry.originalPath.isEmpty())
        JsonOutput::setPath(object, QStringLiteral("path"), entry.originalPath);
    return object;
}

// The Trash figures are worked out on each call, not stored in the record. perform() calls this
// after restoring, so its document gives the counts as they are afterwards. An unknown time
// becomes null here, where the text output says "unknown time".
QJsonObject recordJson(const Record &record) {
    const QList<Entry> inTrash = PutBack::stillInTrash(record);
    const QDateTime time = PutBack::timeOf(record);
    return {
        {QStringLiteral("id"), record.id},
        {QStringLiteral("time"), time.isValid() ? QJsonValue(time.toUTC().toString(Qt::ISODate))
                                                : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("item_count"), record.entries.size()},
        {QStringLiteral("in_trash_count"), inTrash.size()},
        {QStringLiteral("in_trash_bytes"), PutBack::totalBytes(inTrash)},
        {QStringLiteral("removed_permanently_count"), PutBack::removedPermanently(record).size()},
        {QStringLiteral("unreadable_lines"), record.unreadableLines}};
}

// `mode` tells scripts which choice led to the document: "list", "id" or "last". The kind is
// "put-back" for all of them.
QByteArray document(const QString &mode, QJsonObject body) {
    body.insert(QStringLiteral("mode"), mode);
    return JsonOutput::document(QStringLiteral("put-back"), std::move(body));
}

int list(bool json) {
    const QList<Record> records = PutBack::list();
    // Handled before the check for an empty list, so with --json a script gets a document with an
    // empty "records" array when nothing has been recorded.
    if (json) {
        QJsonArray array;
        for (const Record &record : records)
            array.append(recordJson(record));
        Console::outBytes(document(QStringLiteral("list"), {{QStringLiteral("records"), array}}));
        return ExitStatus::success;
    }
    if (records.isEmpty()) {
        Console::err(QStringLiteral("No clean has been recorded yet.\n"));
        return ExitStatus::success;
    }
    // The header is spaced by hand to match the widths below: 6, 23, 5 and 12 characters with two
    // spaces between. A positive width aligns right and a negative one left, so clean 7 shows as
    // five spaces and "7". Change a width and the header together.
    QString text = QStringLiteral("    ID  When                     Items  In the Trash\n");
    for (const Record &record : records) {
        const QList<Entry> inTrash = PutBack::stillInTrash(record);
        text += QStringLiteral("%1  %2  %3  %4")
                    .arg(record.id, 6)
                    .arg(timeText(record), -23)
                    .arg(record.entries.size(), 5)
                    .arg(inTrash.size(), 12);
        // The size follows the last column, so it can have any length without moving the others.
        if (!inTrash.isEmpty())
            text += QStringLiteral(" (") + Formatting::byteCount(PutBack::totalBytes(inTrash)) +
                    QLatin1Char(')');
        text += QLatin1Char('\n');
    }
    text +=
        QStringLiteral("\nPut a clean back with \u201csweepwell put-back --id ID --yes\u201d.\n");
    Console::out(text);
    return ExitStatus::success;
}

// What putting `record` back would do, changing nothing.
int plan(const Record &record, const QString &mode, bool json) {
    const QList<Entry> inTrash = PutBack::stillInTrash(record);
    if (json) {
        QJsonArray items;
        // The JSON covers every entry of the record, including those that would stay behind, each
        // with one of three words: "planned", "not-in-trash" or "removed-permanently".
        for (const Entry &entry : record.entries) {
            QString status = QStringLiteral("removed-permanently");
            if (entry.kind == Entry::Kind::Trashed)
                status =
                    isInTrash(entry) ? QStringLiteral("planned") : QStringLiteral("not-in-trash");
            items.append(entryJson(entry, status));
        }
        // The same four fields as in perform(), so a script can read both documents the same way
        // and tell them apart by "performed".
        Console::outBytes(document(mode, {{QStringLiteral("performed"), false},
                                          {QStringLiteral("record"), recordJson(record)},
                                          {QStringLiteral("items"), items},
                                          {QStringLiteral("failures"), 0}}));
        return ExitStatus::success;
    }
    // The last call fills %4 and %5 in one pass. One item of clean 3 gives "Would put back 1 item
    // of clean 3", followed by the time and the size.
    QString text = QStringLiteral("Would put back %1 %2 of clean %3 (%4), %5 in total:\n")
                       .arg(inTrash.size())
                       .arg(itemsWord(inTrash.size()))
                       .arg(record.id)
                       .arg(timeText(record), Formatting::byteCount(PutBack::totalBytes(inTrash)));
    for (const Entry &entry : inTrash)
        text += QStringLiteral("  ") + Table::size(entry.sizeBytes) + QStringLiteral("  ") +
                label(entry) + QLatin1Char('\n');
    // A second pass names the entries that would not come back, with the reason, so that the total
    // above is not taken for the whole clean.
    for (const Entry &entry : record.entries) {
        if (entry.kind == Entry::Kind::Trashed && !isInTrash(entry))
            text += QStringLiteral("  No longer in the Trash: ") + label(entry) + QLatin1Char('\n');
        else if (entry.kind == Entry::Kind::Removed)
            text += QStringLiteral("  Removed permanently, cannot be put back: ") + label(entry) +
                    QLatin1Char('\n');
    }
    text += QStringLiteral("\nNothing was put back. To put these items back, run the same command "
                           "with --yes.\n");
    Console::out(text);
    return ExitStatus::success;
}

// Restores first and reports afterwards. One loop over the outcomes fills the counters, the text
// and the JSON array, so both forms of output rest on the same results.
int perform(const Record &record, const QString &mode, const QString &command, bool json) {
    const QList<PutBack::ItemOutcome> outcomes = PutBack::restore(record);
    int failures = 0;
    int putBack = 0;
    QString text;
    QJsonArray items;
    for (const PutBack::ItemOutcome &outcome : outcomes) {
        QJsonObject object = entryJson(outcome.entry, statusName(outcome));
        // A failure is written to standard error with --json as well, and the same reason goes
        // into the item's "error" field. It is kept out of `text`, so standard output lists what
        // did not fail.
        if (failed(outcome)) {
            ++failures;
            object.insert(QStringLiteral("error"), outcome.text());
            Console::err(command + QStringLiteral(": failed: ") + label(outcome.entry) +
                         QStringLiteral(": ") + outcome.text() + QLatin1Char('\n'));
        } else {
            // Items that were already back or were removed permanently get a line but enter
            // neither counter. Three items restored and one removed permanently end in "3 put
            // back, 0 failed."
            if (outcome.status == Status::PutBack)
                ++putBack;
            text +=
                outcome.text() + QStringLiteral(": ") + label(outcome.entry) + QLatin1Char('\n');
        }
        items.append(object);
    }
    if (json) {
        Console::outBytes(document(mode, {{QStringLiteral("performed"), true},
                                          {QStringLiteral("record"), recordJson(record)},
                                          {QStringLiteral("items"), items},
                                          {QStringLiteral("failures"), failures}}));
    } else {
        text += QStringLiteral("%1 put back, %2 failed.\n").arg(putBack).arg(failures);
        Console::out(text);
    }
    // One failure is enough for status 1, even if every other item was put back.
    return failures > 0 ? ExitStatus::itemsFailed : ExitStatus::success;
}

} // namespace

// The order of checks matters: wrong combinations are refused first, listing then works without
// accepted terms, and both the plan and the restore come after the terms check.
int Commands::putBack(const Invocation &invocation) {
    QCommandLineParser parser;
    const QCommandLineOption lastOption(
        QStringLiteral("last"),
        QStringLiteral("The latest clean that has items still in the Trash."));
    const QCommandLineOption listOption(
        QStringLiteral("list"),
        QStringLiteral("List the recorded cleans, newest first (the default)."));
    const QCommandLineOption idOption(QStringLiteral("id"),
                                      QStringLiteral("The clean with the number <n> (as --list "
                                                     "shows it)."),
                                      QStringLiteral("n"));
    const QCommandLineOption yesOption(
        QStringLiteral("yes"),
        QStringLiteral("Put back. Without it the command only lists what it would put back. It "
                       "never asks."));
    const QCommandLineOption jsonOption(
        QStringLiteral("json"), QStringLiteral("Print one JSON document instead of the text."));
    parser.addOptions({lastOption, listOption, idOption, yesOption, jsonOption});
    if (const auto status = parse(
            parser, invocation,
            QStringLiteral(
                "Puts the items of a clean that went to the Trash back where they were. Nothing "
                "is ever replaced: an item whose place is taken stays in the Trash and counts as "
                "failed. Items removed permanently cannot be put back.")))
        return *status;

    const QString command = invocation.arguments.value(0);
    const bool json = parser.isSet(jsonOption);
    // Each option adds 1 if present, so `--last --id 3` gives 2 and is refused. A repeated --id
    // still adds just 1, which is why its values are counted separately below: `--id 3 --id 4` has
    // two.
    const int chosen =
        int(parser.isSet(lastOption)) + int(parser.isSet(listOption)) + int(parser.isSet(idOption));
    if (chosen > 1 || parser.values(idOption).size() > 1) {
        Console::err(command +
                     QStringLiteral(": choose one of --last, --list and --id\nTry \u201c") +
                     command + QStringLiteral(" --help\u201d.\n"));
        return ExitStatus::usage;
    }
    if (chosen == 0 || parser.isSet(listOption)) {
        // A bare `put-back --yes` names no clean, so it is refused instead of picking one or
        // quietly listing.
        if (parser.isSet(yesOption)) {
            Console::err(command + QStringLiteral(": --yes goes with --last or --id\n"));
            return ExitStatus::usage;
        }
        return list(json);
    }

    std::optional<int> id;
    if (parser.isSet(idOption)) {
        bool ok = false;
        // toInt() clears `ok` for text that is no number and for one too large for an int, such as
        // 99999999999. Zero and negative numbers parse but are turned away by the second test.
        id = parser.value(idOption).toInt(&ok);
        if (!ok || *id <= 0) {
            Console::err(command +
                         QStringLiteral(": --id takes the number of a clean, not \u201c") +
                         Console::printable(parser.value(idOption)) +
                         QStringLiteral("\u201d (\u201csweepwell put-back --list\u201d lists "
                                        "them)\n"));
            return ExitStatus::usage;
        }
    }
    if (!Commands::termsAccepted(command))
        return ExitStatus::usage;

    // From here on an empty `id` means --last, since the list case and a bad number have already
    // returned.
    const QString mode = id ? QStringLiteral("id") : QStringLiteral("last");
    const std::optional<Record> record = id ? PutBack::byId(*id) : PutBack::lastRecord();
    if (!record) {
        // A number that matches no clean is a usage error and gives no JSON document, even with
        // --json. Finding nothing for --last is a normal result: it succeeds, and its document has
        // a null record and no items.
        if (id) {
            Console::err(command + QStringLiteral(": no clean numbered %1 (\u201csweepwell "
                                                  "put-back --list\u201d lists them); nothing "
                                                  "was put back\n")
                                       .arg(*id));
            return ExitStatus::usage;
        }
        if (json)
            Console::outBytes(document(mode, {{QStringLiteral("performed"), false},
                                              {QStringLiteral("record"), QJsonValue::Null},
                                              {QStringLiteral("items"), QJsonArray()},
                                              {QStringLiteral("failures"), 0}}));
        else
            Console::out(QStringLiteral("Nothing to put back: no recorded clean has items still "
                                        "in the Trash.\n"));
        return ExitStatus::success;
    }
    // Without --yes the run ends in plan(), so changing anything takes an explicit option.
    if (!parser.isSet(yesOption))
        return plan(*record, mode, json);
    return perform(*record, mode, command, json);
}

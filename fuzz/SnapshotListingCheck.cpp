/*
 * Runs arbitrary bytes through the snapshot parser and returns the first rule an item breaks, or
 * an empty text. The loop carries one search position through the output, which lets it check the
 * order of the items without parsing the listing a second time.
 */
#include "FuzzChecks.h"

#include "core/scan/ScanHelpers.h"

#include <QRegularExpression>

#include <variant>

QString FuzzChecks::snapshotListing(const QByteArray &input) {
    const QString output = QString::fromUtf8(input);
    const QList<CleanupItem> items = ScanHelpers::parseSnapshotListing(output);

    // Static, so the pattern is compiled once and not for every input. 2024-01-31-093000 fits it.
    static const QRegularExpression date(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{6}$"));
    // Counts occurrences of the name in the whole text, which sets an upper bound: a text that
    // holds it twice may give at most two items.
    if (items.size() > output.count(QLatin1String("com.apple.TimeMachine")))
        return QStringLiteral("more snapshots than lines that name one");
    qsizetype searchFrom = 0;
    for (const CleanupItem &item : items) {
        const auto *action = std::get_if<CleanupActions::TmutilSnapshot>(&item.action);
        if (!action)
            return QStringLiteral("a snapshot item without the snapshot action");
        // The date is handed to tmutil and to the administrator runner as
        // an argument: nothing but ASCII digits and dashes may pass.
        if (!date.match(action->date).hasMatch())
            return QStringLiteral(
                       "a snapshot date that is not NNNN-NN-NN-NNNNNN in ASCII digits: ") +
                   action->date;
        if (item.id != QStringLiteral("snapshot-") + action->date ||
            item.displayName != QStringLiteral("Snapshot from ") + action->date)
            return QStringLiteral("a snapshot item whose id or name does not carry its date");
        if (item.path || item.sizeBytes != 0 || !item.isActionable)
            return QStringLiteral("a snapshot item with a path, a size or without its box");
        // Output order: each date is found after the previous one.
        const qsizetype at = output.indexOf(action->date, searchFrom);
        if (at < 0)
            return QStringLiteral("a snapshot date that is not in the output, in order");
        // Moving one past the start of the match keeps one occurrence from serving two items, so
        // two equal dates need two occurrences in the output.
        searchFrom = at + 1;
    }
    return {};
}

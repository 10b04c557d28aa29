/*
 * Builds the scan report as one string and leaves printing to the caller. scan() walks the
 * categories once, composing each block from categoryHeading(), size() and itemLabel() while it
 * adds up the figures for the closing total. No state is kept between calls.
 */
#include "cli/Table.h"

#include "cli/Console.h"
#include "cli/JsonOutput.h"
#include "core/model/CleanupCategory.h"
#include "core/state/CleanupReview.h"
#include "platform/Formatting.h"

QString Table::size(qint64 bytes) {
    // The width of 10 is a minimum: a text of 6 characters gets four spaces in front, and a longer
    // one is kept whole and pushes its line to the right.
    return QStringLiteral("%1").arg(Formatting::byteCount(bytes), 10);
}

QString Table::itemLabel(const CleanupItem &item) {
    return Console::printable(item.path ? *item.path : item.displayName);
}

// Ends without a line feed, because scan() continues the same line with the summary.
QString Table::categoryHeading(const CleanupCategory &category) {
    return Console::printable(category.name()) + QStringLiteral("  [") + category.id() +
           QStringLiteral(", ") + JsonOutput::tierName(category.tier()) + QLatin1Char(']');
}

QString Table::scan(const QList<CleanupCategory *> &categories) {
    QString text;
    qint64 total = 0;
    qsizetype count = 0;
    for (const CleanupCategory *category : categories) {
        const QList<CleanupItem> &items = category->items();
        text += categoryHeading(*category);
        if (items.isEmpty()) {
            text += QStringLiteral("  nothing found\n");
            continue;
        }
        text += QStringLiteral("  ") + Formatting::byteCount(category->totalSize()) +
                QStringLiteral(", ") + QString::number(items.size()) +
                (items.size() == 1 ? QStringLiteral(" item\n") : QStringLiteral(" items\n"));
        for (const CleanupItem &item : items) {
            text += QStringLiteral("  ") + size(item.sizeBytes) + QStringLiteral("  ") +
                    itemLabel(item);
            // The order decides the note: an item that is not actionable gets only this one, even
            // if its removal would be permanent.
            if (!item.isActionable)
                text += QStringLiteral("  (cannot be removed)");
            else if (CleanupReview::isPermanent(item))
                text += QStringLiteral("  (removed permanently)");
            text += QLatin1Char('\n');
        }
        total += category->totalSize();
        count += items.size();
    }
    text += QStringLiteral("\nTotal: ") + Formatting::byteCount(total) + QStringLiteral(" in ") +
            QString::number(count) +
            (count == 1 ? QStringLiteral(" item\n") : QStringLiteral(" items\n"));
    return text;
}

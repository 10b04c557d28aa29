/*
 * Runs arbitrary bytes through the device counter and the runtime parser and returns the first
 * broken rule as a text, or an empty text when all hold. One decoded text serves as both listings,
 * and the runtimes are parsed twice, with the counts found and then with none. Each item is
 * compared with a separate reading of the JSON, so the parser is not its own witness.
 */
#include "FuzzChecks.h"

#include "core/scan/ScanHelpers.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <variant>

namespace {

// The labels are compared with these two texts literally, so a change of wording in the parser has
// to be repeated here.
const QString noDevicesSuffix =
    QStringLiteral(" — installed, but no simulator devices use it right now");
const QString notRemovableSuffix =
    QStringLiteral(" (Xcode reports this one can't be removed right now)");

// The order of the tests matters: the action pointer and the optional path are checked before they
// are dereferenced further down.
QString runtimeProblem(const CleanupItem &item, const QJsonObject &listing) {
    const auto *action = std::get_if<CleanupActions::SimctlDeleteRuntime>(&item.action);
    if (!action)
        return QStringLiteral("a runtime item without the runtime removal");
    if (action->identifier != item.id)
        return QStringLiteral("a runtime whose removal names another identifier");
    if (!item.path)
        return QStringLiteral("a runtime item without its mount path");
    // Every item stands for one entry of the listing with the same
    // identifier and mount path.
    bool found = false;
    for (const QJsonValue &entry : listing) {
        const QJsonObject runtime = entry.toObject();
        // A missing or wrongly typed field reads as an empty text or false, so an entry without
        // "deletable" can match only an item that is not actionable.
        if (runtime.value(QLatin1String("identifier")).toString() == item.id &&
            runtime.value(QLatin1String("mountPath")).toString() == *item.path &&
            runtime.value(QLatin1String("deletable")).toBool() == item.isActionable) {
            found = true;
            break;
        }
    }
    if (!found)
        return QStringLiteral("a runtime item that matches no entry of the listing");
    if (!item.displayName.contains(QStringLiteral(" — ")))
        return QStringLiteral("a runtime label without its usage");
    // Equal values are the contradiction: an actionable item with the suffix, or one that is not
    // actionable without it.
    if (item.isActionable == item.displayName.endsWith(notRemovableSuffix))
        return QStringLiteral("a runtime label that contradicts its removable flag");
    return {};
}

} // namespace

QString FuzzChecks::simctlJson(const QByteArray &input) {
    const QString output = QString::fromUtf8(input);
    const QHash<QString, qsizetype> counts = ScanHelpers::parseDeviceCounts(output);
    for (const qsizetype count : counts) {
        if (count < 0)
            return QStringLiteral("a negative device count");
    }
    // The same text read as a runtime listing, with and without the counts.
    for (const QHash<QString, qsizetype> &deviceCounts : {counts, QHash<QString, qsizetype>()}) {
        const QList<CleanupItem> items = ScanHelpers::parseRuntimeListing(output, deviceCounts);
        if (items.isEmpty())
            continue;
        // Re-encoding the decoded text, rather than using the input bytes, gives both readings the
        // same characters. Text that is no JSON object gives an empty listing, so a single item
        // from it already fails the size test.
        const QJsonObject listing = QJsonDocument::fromJson(output.toUtf8()).object();
        if (items.size() > listing.size())
            return QStringLiteral("more runtime items than entries in the listing");
        for (qsizetype i = 0; i < items.size(); ++i) {
            // Largest first, with ties allowed: sizes 5, 5, 3 pass, while 3, 5 fails.
            if (i > 0 && items.at(i - 1).sizeBytes < items.at(i).sizeBytes)
                return QStringLiteral("runtime items not in size order");
            const QString problem = runtimeProblem(items.at(i), listing);
            if (!problem.isEmpty())
                return problem;
            // Tested with contains, since the text for a runtime that can't be removed may follow
            // this one. The first round also comes here when the input held no device counts.
            if (deviceCounts.isEmpty() && !items.at(i).displayName.contains(noDevicesSuffix))
                return QStringLiteral("a runtime said to be in use although no device is known");
        }
    }
    return {};
}

// The scan routines that learn what exists from system tools.
#include "core/scan/ScanHelpers.h"

#include "core/scan/ScanListing.h"
#include "platform/diskusage/DiskUsage.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "platform/ProcessRunner.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

// `text` without the given characters at either end.
QString trimmed(const QString &text, QLatin1String characters) {
    // The second loop stops at `begin`, so a text made up only of the given characters ends with
    // begin equal to end and gives an empty string. Trimming spaces from "  ab " moves begin to 2
    // and end to 4, which leaves "ab".
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && characters.contains(text.at(begin)))
        ++begin;
    while (end > begin && characters.contains(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

// "a\n\nb\n" gives a and b: neither the blank line nor the final line break yields an entry. A
// line holding only spaces is not empty and is kept.
QStringList nonEmptyLines(const QString &text) {
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The top-level object of `output`, or nothing when it is not JSON or not an
// object.
std::optional<QJsonObject> jsonObject(const QString &output) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(output.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// Devices per runtime identifier, from `simctl list devices -j`.
QHash<QString, qsizetype> devicesPerRuntime(const QString &simctl) {
    const ProcessOutput listing = runShellCapturingStderr(
        simctl, {QStringLiteral("list"), QStringLiteral("devices"), QStringLiteral("-j")});
    return ScanHelpers::parseDeviceCounts(listing.standardOutput);
}

// A JSON number as a signed 64-bit count, a fraction cut off and values
// beyond the range held at its ends.
qint64 wholeNumber(const QJsonValue &value) {
    // Qt can hold a JSON integer as a 64-bit number, and the variant shows when it does. Going
    // through double would round large values: 9007199254740993 would come back as
    // 9007199254740992.
    const QVariant exact = value.toVariant();
    if (exact.typeId() == QMetaType::LongLong)
        return exact.toLongLong();
    // Truncation goes towards zero, so 1.9 becomes 1 and -1.9 becomes -1.
    const double number = std::trunc(value.toDouble());
    // The two bounds differ on purpose. 2^63 is one more than the largest qint64 and has to be
    // caught by >=, while -2^63 is itself a valid qint64 and may reach the cast. Casting a double
    // outside the range is undefined behaviour, so both tests must come first.
    if (number >= 0x1p63)
        return std::numeric_limits<qint64>::max();
    if (number < -0x1p63)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(number);
}

std::optional<CleanupItem> runtimeItem(const QJsonObject &runtime,
                                       const QHash<QString, qsizetype> &deviceCounts) {
    const QJsonValue identifier = runtime.value(QLatin1String("identifier"));
    const QJsonValue mountPath = runtime.value(QLatin1String("mountPath"));
    const QJsonValue sizeBytes = runtime.value(QLatin1String("sizeBytes"));
    const QJsonValue deletable = runtime.value(QLatin1String("deletable"));
    // These four members are required, each with its exact type, and an entry lacking one gives no
    // item. The version and runtime identifier read below are optional: when absent they become
    // empty strings, and the entry is still listed.
    if (!identifier.isString() || !mountPath.isString() || !sizeBytes.isDouble() ||
        !deletable.isBool())
        return std::nullopt;

    const QString mount = mountPath.toString();
    // The name is the part of the mount folder's name before the first underscore: a folder
    // "iOS_ABC" gives "iOS". If the last component is empty or only underscores, no piece remains
    // and the whole mount path is used.
    const QStringList pieces = lastPathComponent(mount).split(QLatin1Char('_'), Qt::SkipEmptyParts);
    const QString name = pieces.isEmpty() ? mount : pieces.first();
    const QString version = runtime.value(QLatin1String("version")).toString();
    const QString runtimeIdentifier = runtime.value(QLatin1String("runtimeIdentifier")).toString();
    // A runtime that the device listing does not mention counts as having 0 devices, the same as
    // when that listing could not be read and the table is empty.
    const qsizetype devices = deviceCounts.value(runtimeIdentifier, 0);

    QString label = name + QLatin1Char(' ') + version;
    if (devices < 1)
        label += QStringLiteral(" — installed, but no simulator devices use it right now");
    else
        label += QStringLiteral(" — used by ") + QString::number(devices) +
                 QStringLiteral(" simulator device(s) you've created");
    if (!deletable.toBool())
        label += QStringLiteral(" (Xcode reports this one can't be removed right now)");

    // Removal goes by the runtime's identifier, not by its mount path, which only serves as the
    // item's path. The size is the tool's own figure rather than a measurement, and a runtime
    // reported with size 0 is still listed.
    return CleanupItem{identifier.toString(),
                       label,
                       mount,
                       wholeNumber(sizeBytes),
                       CleanupActions::SimctlDeleteRuntime{identifier.toString()},
                       deletable.toBool()};
}

// Without Xcode the runtime volumes can only be shown, each measured.
QList<CleanupItem> unremovableRuntimeVolumes(const QString &folder) {
    QList<CleanupItem> items;
    for (const QString &name : ScanListing::entryNames(folder)) {
        const QString path = folder + QLatin1Char('/') + name;
        // No tool is there to report sizes, so each volume is measured on disk, one after another.
        // The final `false` in the item marks it as not removable.
        const qint64 size = diskUsageBytes(path);
        if (size <= 0)
            continue;
        items.append({path,
                      name + QStringLiteral(" — no Xcode found on this Mac to safely remove it"),
                      path, size, CleanupActions::Trash{}, false});
    }
    return ScanHelpers::sortedBySize(std::move(items));
}

} // namespace

QList<CleanupItem> ScanHelpers::timeMachineSnapshots() {
    const ProcessOutput listing =
        runShellCapturingStderr(Platform::current().tools().tmutil,
                                {QStringLiteral("listlocalsnapshots"), QStringLiteral("/")});
    // A failed run yields no snapshots even if it printed something; the output is parsed only
    // after status 0.
    if (listing.status != 0)
        return {};
    return parseSnapshotListing(listing.standardOutput);
}

QList<CleanupItem> ScanHelpers::parseSnapshotListing(const QString &output) {
    // Four, two, two and six digits joined by hyphens, found anywhere in the line. Only the
    // matched text is used, in the id, the label and the action, so whatever surrounds it in the
    // snapshot's name has no effect.
    static const QRegularExpression datePattern(QStringLiteral("\\d{4}-\\d{2}-\\d{2}-\\d{6}"));
    QList<CleanupItem> items;
    for (const QString &rawLine : nonEmptyLines(output)) {
        // A heading such as "Snapshots for disk /:" comes before the names.
        const QString line = trimmed(rawLine, QLatin1String(" \t"));
        if (!line.startsWith(QLatin1String("com.apple.TimeMachine")))
            continue;
        const QRegularExpressionMatch match = datePattern.match(line);
        if (!match.hasMatch())
            continue;
        const QString date = match.captured();
        // Snapshots have no path and no size here, so these items must not be passed through a
        // filter that drops size 0, as measuredItems() does with its candidates.
        items.append({QStringLiteral("snapshot-") + date, QStringLiteral("Snapshot from ") + date,
                      std::nullopt, 0, CleanupActions::TmutilSnapshot{date}, true});
    }
    return items;
}

QList<CleanupItem> ScanHelpers::unavailableSimulators() {
    const ProcessOutput listing =
        runShellCapturingStderr(Platform::current().tools().xcrun,
                                {QStringLiteral("simctl"), QStringLiteral("list"),
                                 QStringLiteral("devices"), QStringLiteral("unavailable")});
    if (listing.status != 0)
        return {};
    // All unavailable devices share one item, because its action deletes them together. The count
    // only serves the label, and a count of 0 gives no item at all.
    const qsizetype count = parseUnavailableDeviceCount(listing.standardOutput);
    if (count == 0)
        return {};
    return {{QStringLiteral("simctl-unavailable"),
             QString::number(count) + QStringLiteral(" unavailable simulator device(s)"),
             std::nullopt, 0, CleanupActions::SimctlDeleteUnavailable{}, true}};
}

qsizetype ScanHelpers::parseUnavailableDeviceCount(const QString &output) {
    qsizetype count = 0;
    for (const QString &line : nonEmptyLines(output)) {
        // The closing bracket is left out of the search text so that both "(unavailable)" and
        // "(unavailable, some reason)" match. A line counts once however often the text occurs in
        // it.
        if (line.contains(QLatin1String("(unavailable")))
            ++count;
    }
    return count;
}

QHash<QString, qsizetype> ScanHelpers::parseDeviceCounts(const QString &output) {
    // Empty unless the listing has exactly the expected shape.
    const std::optional<QJsonObject> top = jsonObject(output);
    // A missing "devices" member reads as an undefined value, which is not an object either, so
    // absent and mistyped end the same way.
    if (!top || !top->value(QLatin1String("devices")).isObject())
        return {};
    const QJsonObject devices = top->value(QLatin1String("devices")).toObject();
    QHash<QString, qsizetype> counts;
    // One malformed runtime discards the counts gathered so far, so callers never see a partial
    // table. For example, {"devices": {"r1": [{}, {}], "r2": []}} gives r1 the count 2 and r2 the
    // count 0.
    for (auto runtime = devices.begin(); runtime != devices.end(); ++runtime) {
        if (!runtime.value().isArray())
            return {};
        const QJsonArray list = runtime.value().toArray();
        for (const QJsonValue &device : list) {
            if (!device.isObject())
                return {};
        }
        counts.insert(runtime.key(), list.size());
    }
    return counts;
}

QList<CleanupItem> ScanHelpers::parseRuntimeListing(const QString &output,
                                                    const QHash<QString, qsizetype> &deviceCounts) {
    const std::optional<QJsonObject> runtimes = jsonObject(output);
    if (!runtimes)
        return {};
    // The shape is checked in a pass of its own: a single top-level value that is not an object
    // rejects the whole output. In the second pass an object that lacks a member costs only its
    // own item. The top-level keys are not read, since runtimeItem() takes the identifier from
    // inside each object.
    for (const QJsonValue &runtime : *runtimes) {
        if (!runtime.isObject())
            return {};
    }

    QList<CleanupItem> items;
    for (const QJsonValue &runtime : *runtimes) {
        if (auto item = runtimeItem(runtime.toObject(), deviceCounts))
            items.append(std::move(*item));
    }
    return sortedBySize(std::move(items));
}

std::optional<QString> ScanHelpers::resolveSimctlPath() {
    const SystemTools &tools = Platform::current().tools();
    const ProcessOutput found =
        runShellCapturingStderr(tools.xcrun, {QStringLiteral("--find"), QStringLiteral("simctl")});
    if (found.status == 0) {
        // The tool's output ends with a line break, which has to go before the text can be used as
        // a path. A path that is empty or names no existing file falls through to the search
        // below.
        const QString path = trimmed(found.standardOutput, QLatin1String(" \t\r\n"));
        if (!path.isEmpty() && fileExists(path))
            return path;
    }

    // The search goes by bundle identifier, so it can find an Xcode that was renamed or lies
    // outside the Applications folder.
    const ProcessOutput search = runShellCapturingStderr(
        tools.mdfind, {QStringLiteral("kMDItemCFBundleIdentifier == 'com.apple.dt.Xcode'")});
    if (search.status != 0)
        return std::nullopt;
    // The first result that really contains the tool wins, in the order the search printed them.
    // /Applications/Xcode.app is tried as
    // /Applications/Xcode.app/Contents/Developer/usr/bin/simctl.
    for (const QString &xcode : nonEmptyLines(search.standardOutput)) {
        const QString path = xcode + QStringLiteral("/Contents/Developer/usr/bin/simctl");
        if (fileExists(path))
            return path;
    }
    return std::nullopt;
}

QList<CleanupItem> ScanHelpers::simulatorPlatformRuntimeVolumes() {
    return simulatorPlatformRuntimeVolumes(
        QStringLiteral("/Library/Developer/CoreSimulator/Volumes"));
}

QList<CleanupItem>
ScanHelpers::simulatorPlatformRuntimeVolumes(const QString &fallbackVolumesFolder) {
    // The fallback folder is used only when no tool is found. If the tool exists but its runtime
    // listing cannot be parsed, the result is an empty list, not the folder's contents.
    const std::optional<QString> simctl = resolveSimctlPath();
    if (!simctl)
        return unremovableRuntimeVolumes(fallbackVolumesFolder);

    // Both listings are judged by their output alone: a failed device
    // listing only leaves every runtime without devices.
    const QHash<QString, qsizetype> deviceCounts = devicesPerRuntime(*simctl);
    const ProcessOutput listing = runShellCapturingStderr(
        *simctl, {QStringLiteral("runtime"), QStringLiteral("list"), QStringLiteral("-j")});
    return parseRuntimeListing(listing.standardOutput, deviceCounts);
}

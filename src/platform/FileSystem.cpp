#include "platform/FileSystem.h"

#include "platform/DiskUsage.h"
#include "platform/Platform.h"
#include "platform/ProcessRunner.h"

#include <QDir>
#include <QFileInfo>

#include <limits>

QStringList immediateChildren(const QString &folder) {
    const QDir dir(folder);
    const QStringList names = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    QStringList paths;
    paths.reserve(names.size());
    for (const QString &name : names) {
        if (name == QLatin1String(".DS_Store"))
            continue;
        paths.append(joinPath(folder, name));
    }
    return paths;
}

QString joinPath(const QString &folder, const QString &name) {
    QString base = folder;
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (base == QLatin1String("/"))
        return base + name;
    return base + QLatin1Char('/') + name;
}

QString lastPathComponent(const QString &path) {
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    if (trimmed == QLatin1String("/"))
        return trimmed;
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

bool fileExists(const QString &path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

qint64 parseDuKilobytes(const QString &output) {
    QStringList pieces = output.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        pieces = output.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString piece = pieces.isEmpty() ? QString() : pieces.first();

    // Only spaces and tabs are trimmed: a line break left in the piece makes
    // it unreadable, as it should.
    qsizetype begin = 0;
    qsizetype end = piece.size();
    auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (begin < end && isBlank(piece.at(begin)))
        ++begin;
    while (end > begin && isBlank(piece.at(end - 1)))
        --end;
    piece = piece.mid(begin, end - begin);

    qsizetype digitsFrom = 0;
    if (piece.startsWith(QLatin1Char('+')) || piece.startsWith(QLatin1Char('-')))
        digitsFrom = 1;
    if (piece.size() <= digitsFrom)
        return 0;
    for (qsizetype i = digitsFrom; i < piece.size(); ++i) {
        if (piece.at(i) < QLatin1Char('0') || piece.at(i) > QLatin1Char('9'))
            return 0;
    }
    bool ok = false;
    const qint64 kilobytes = piece.toLongLong(&ok, 10);
    if (!ok)
        return 0;
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / 1024;
    if (kilobytes > limit || kilobytes < -limit)
        return 0;
    return kilobytes * 1024;
}

qint64 diskUsageBytes(const QString &path) {
    return DiskUsage::measure(path);
}

QList<qint64> diskUsageBytesOfEach(const QStringList &paths) {
    return DiskUsage::measureEach(paths);
}

qint64 diskUsageBytesWithDu(const QString &path) {
    if (!fileExists(path))
        return 0;
    const ProcessOutput result =
        runShellCapturingStderr(Platform::current().tools().du, {QStringLiteral("-sk"), path});
    if (result.status != 0)
        return 0;
    return parseDuKilobytes(result.standardOutput);
}

/*
 * Runs du on a path and turns its text output into bytes. Standard output reaches parseDuKilobytes
 * only after the path was found to exist and du exited with status 0. Refusals at either step
 * return 0, the same value as a measured size of zero.
 */
#include "platform/diskusage/DuTool.h"

#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "platform/ProcessRunner.h"

#include <QStringList>

#include <limits>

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
    // toLongLong ignores surrounding whitespace, so without this check "12" followed by a line
    // break would pass as 12 instead of giving 0.
    for (qsizetype i = digitsFrom; i < piece.size(); ++i) {
        if (piece.at(i) < QLatin1Char('0') || piece.at(i) > QLatin1Char('9'))
            return 0;
    }
    bool ok = false;
    const qint64 kilobytes = piece.toLongLong(&ok, 10);
    if (!ok)
        return 0;
    // Dividing the limit beforehand keeps the multiplication below from overflowing:
    // 9007199254740991 KiB still fits in a qint64, one more does not.
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / 1024;
    if (kilobytes > limit || kilobytes < -limit)
        return 0;
    return kilobytes * 1024;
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

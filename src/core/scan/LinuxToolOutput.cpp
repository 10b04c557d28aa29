#include "core/scan/LinuxToolOutput.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

QStringList nonEmptyLines(const QString &output) {
    QStringList lines;
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        QString trimmed = line;
        if (trimmed.endsWith(QLatin1Char('\r')))
            trimmed.chop(1);
        if (!trimmed.trimmed().isEmpty())
            lines.append(trimmed);
    }
    return lines;
}

QStringList columns(const QString &line) {
    static const QRegularExpression whitespace(QStringLiteral("[ \\t]+"));
    return line.trimmed().split(whitespace, Qt::SkipEmptyParts);
}

bool matchesWhole(const QRegularExpression &expression, const QString &text) {
    return expression.match(text).hasMatch();
}

} // namespace

bool LinuxToolOutput::isValidSnapName(const QString &name) {
    static const QRegularExpression pattern(
        QStringLiteral("\\A(?=[a-z0-9-]*[a-z])[a-z0-9](?:-?[a-z0-9])*(?:_[a-z0-9]{1,10})?\\z"));
    const QString snapName = name.section(QLatin1Char('_'), 0, 0);
    return snapName.size() <= 40 && matchesWhole(pattern, name);
}

bool LinuxToolOutput::isValidSnapRevision(const QString &revision) {
    static const QRegularExpression pattern(QStringLiteral("\\Ax?[1-9][0-9]{0,9}\\z"));
    return matchesWhole(pattern, revision);
}

QList<LinuxToolOutput::SnapRevision>
LinuxToolOutput::parseDisabledSnapRevisions(const QString &output) {
    static const QStringList header{QStringLiteral("Name"),      QStringLiteral("Version"),
                                    QStringLiteral("Rev"),       QStringLiteral("Tracking"),
                                    QStringLiteral("Publisher"), QStringLiteral("Notes")};
    QList<SnapRevision> revisions;
    bool headerSeen = false;
    for (const QString &line : nonEmptyLines(output)) {
        const QStringList fields = columns(line);
        if (!headerSeen) {
            headerSeen = fields == header;
            continue;
        }
        // Name, version, revision, tracking, publisher, notes: no column
        // holds spaces, so a row has exactly six.
        if (fields.size() != header.size())
            continue;
        if (!fields.last().split(QLatin1Char(',')).contains(QLatin1String("disabled")))
            continue;
        if (isValidSnapName(fields[0]) && isValidSnapRevision(fields[2]))
            revisions.append({fields[0], fields[2]});
    }
    return revisions;
}

std::optional<qint64> LinuxToolOutput::parseDockerSize(const QString &text) {
    static const QRegularExpression pattern(
        QStringLiteral("\\A([0-9]{1,15})(?:\\.([0-9]{1,6}))?(B|kB|KB|MB|GB|TB|PB)\\z"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString unit = match.captured(3);
    const int power = unit == QLatin1String("B")                                   ? 0
                      : unit == QLatin1String("kB") || unit == QLatin1String("KB") ? 1
                      : unit == QLatin1String("MB")                                ? 2
                      : unit == QLatin1String("GB")                                ? 3
                      : unit == QLatin1String("TB")                                ? 4
                                                                                   : 5;
    // Docker's sizes are decimal, with at most four significant digits.
    const double value =
        QString(match.captured(1) + QLatin1Char('.') + match.captured(2)).toDouble();
    const double bytes = value * std::pow(1000.0, power);
    // Far beyond any disk: a misreading, not a size.
    if (!(bytes < 4.0e18))
        return std::nullopt;
    return static_cast<qint64>(std::llround(bytes));
}

QList<LinuxToolOutput::DockerReclaimable>
LinuxToolOutput::parseDockerSystemDf(const QString &output) {
    static const QStringList header{QStringLiteral("TYPE"), QStringLiteral("TOTAL"),
                                    QStringLiteral("ACTIVE"), QStringLiteral("SIZE"),
                                    QStringLiteral("RECLAIMABLE")};
    static const QRegularExpression percentage(QStringLiteral("\\A\\([0-9]{1,3}%\\)\\z"));
    QList<DockerReclaimable> found;
    bool headerSeen = false;
    for (const QString &line : nonEmptyLines(output)) {
        QStringList fields = columns(line);
        if (!headerSeen) {
            headerSeen = fields == header;
            continue;
        }
        if (!fields.isEmpty() && matchesWhole(percentage, fields.last()))
            fields.removeLast();
        // The type is the words before the last four columns.
        if (fields.size() < 5)
            continue;
        const QString type = fields.mid(0, fields.size() - 4).join(QLatin1Char(' '));
        std::optional<DockerReclaimable::Kind> kind;
        if (type == QLatin1String("Images"))
            kind = DockerReclaimable::Kind::Images;
        else if (type == QLatin1String("Containers"))
            kind = DockerReclaimable::Kind::Containers;
        else if (type == QLatin1String("Build Cache"))
            kind = DockerReclaimable::Kind::BuildCache;
        const std::optional<qint64> bytes = parseDockerSize(fields.last());
        if (kind && bytes && *bytes > 0)
            found.append({*kind, *bytes});
    }
    return found;
}

std::optional<uint> LinuxToolOutput::coredumpOwner(const QString &fileName) {
    static const QRegularExpression pattern(
        QStringLiteral("\\Acore\\.[^/]+\\.([0-9]{1,10})\\.[0-9a-f]{32}\\.[0-9]{1,10}\\.[0-9]{1,20}"
                       "(?:\\.(?:zst|xz|lz4))?\\z"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const uint uid = match.captured(1).toUInt(&ok);
    return ok ? std::optional<uint>(uid) : std::nullopt;
}

bool LinuxToolOutput::isArchivedJournalName(const QString &fileName) {
    // journald names an archived file after the active one, "@", its
    // sequence number id and the first entry's numbers; a file it found
    // damaged and put aside ends in "~" instead.
    static const QRegularExpression archived(
        QStringLiteral("\\A(?:system|user-[0-9]{1,10})@[0-9a-f]{32}-[0-9a-f]{16}-[0-9a-f]{16}"
                       "\\.journal\\z"));
    static const QRegularExpression damaged(
        QStringLiteral("\\A(?:system|user-[0-9]{1,10})@[0-9a-f]{16}-[0-9a-f]{16}\\.journal~\\z"));
    return matchesWhole(archived, fileName) || matchesWhole(damaged, fileName);
}

bool LinuxToolOutput::isRotatedLogName(const QString &fileName) {
    static const QRegularExpression rotated(
        QStringLiteral("\\A[^/]+\\.(?:[0-9]{1,4}|old|gz|xz|zst|bz2)\\z"));
    return matchesWhole(rotated, fileName);
}

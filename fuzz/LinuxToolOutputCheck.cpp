#include "FuzzChecks.h"

#include "core/scan/LinuxToolOutput.h"

QString FuzzChecks::snapListing(const QByteArray &input) {
    const QString output = QString::fromUtf8(input);
    const QList<LinuxToolOutput::SnapRevision> revisions =
        LinuxToolOutput::parseDisabledSnapRevisions(output);
    if (revisions.size() > output.count(QLatin1String("disabled")))
        return QStringLiteral("more revisions than rows that say disabled");
    for (const LinuxToolOutput::SnapRevision &revision : revisions) {
        // Both reach snap as words of their own: nothing that could be an
        // option, a second word or a path may pass.
        if (!LinuxToolOutput::isValidSnapName(revision.name) ||
            !LinuxToolOutput::isValidSnapRevision(revision.revision))
            return QStringLiteral("a name or revision outside snapd's rules: ") + revision.name +
                   QLatin1Char(' ') + revision.revision;
        for (const QString &word : {revision.name, revision.revision}) {
            if (word.isEmpty() || word.startsWith(QLatin1Char('-')) ||
                word.contains(QLatin1Char('/')) || word.contains(QLatin1Char(' ')))
                return QStringLiteral("a word that could become an option or a path: ") + word;
            if (!output.contains(word))
                return QStringLiteral("a word that is not in the output: ") + word;
        }
    }
    return {};
}

QString FuzzChecks::dockerSystemDf(const QByteArray &input) {
    const QString output = QString::fromUtf8(input);
    const QList<LinuxToolOutput::DockerReclaimable> found =
        LinuxToolOutput::parseDockerSystemDf(output);
    for (const LinuxToolOutput::DockerReclaimable &row : found) {
        if (row.bytes <= 0)
            return QStringLiteral("a reclaimable figure of 0 or less");
        // Docker's figures have at most a handful of significant digits:
        // anything near the 64-bit limit was misread.
        if (row.bytes > qint64(1) << 62)
            return QStringLiteral("a figure beyond any disk");
    }
    if (found.size() > output.count(QLatin1Char('\n')) + 1)
        return QStringLiteral("more rows than lines");
    return {};
}

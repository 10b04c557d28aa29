/*
 * Runs text through the parsers for three Linux tools and tests what they return. The snap and
 * flatpak checks require parsed names to occur in the text and to stand as single words, while the
 * docker check limits the figures and the number of rows. The flatpak check then feeds its parsed
 * lists, pins and metadata into the selection of unused runtimes and tests the selected ones
 * against those same inputs. Each check returns at the first broken rule.
 */
#include "FuzzChecks.h"

#include "core/scan/LinuxToolOutput.h"

QString FuzzChecks::snapListing(const QByteArray &input) {
    const QString output = QString::fromUtf8(input);
    const QList<LinuxToolOutput::SnapRevision> revisions =
        LinuxToolOutput::parseDisabledSnapRevisions(output);
    // Occurrences are counted, not rows, so this is an upper limit: a row holding the word twice
    // raises it by two.
    if (revisions.size() > output.count(QLatin1String("disabled")))
        return QStringLiteral("more revisions than rows that say disabled");
    for (const LinuxToolOutput::SnapRevision &revision : revisions) {
        // Both reach snap as words of their own: nothing that could be an
        // option, a second word or a path may pass.
        if (!LinuxToolOutput::isValidSnapName(revision.name) ||
            !LinuxToolOutput::isValidSnapRevision(revision.revision))
            return QStringLiteral("a name or revision outside snapd's rules: ") + revision.name +
                   QLatin1Char(' ') + revision.revision;
        // These tests repeat part of the rules without the validators, so a validator that became
        // too lax would still be noticed here.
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
        // The parser has to drop rows with nothing to reclaim, so 0 breaks the promise as much as
        // a negative figure does.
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

QString FuzzChecks::flatpakListing(const QByteArray &input) {
    using LinuxToolOutput::FlatpakRef;
    const QString output = QString::fromUtf8(input);
    // One text serves as both listings, which lets a single input hold runtimes and the apps that
    // name them.
    const QList<FlatpakRef> runtimes =
        LinuxToolOutput::parseFlatpakList(output, QStringLiteral("runtime"));
    const QList<FlatpakRef> apps = LinuxToolOutput::parseFlatpakList(output, QStringLiteral("app"));
    for (const FlatpakRef &ref : runtimes + apps) {
        // The ref reaches flatpak as one word after "--": nothing that could
        // be an option, a second word or a path outside the installation.
        if (!LinuxToolOutput::isValidFlatpakRef(ref.ref()))
            return QStringLiteral("a ref outside Flatpak's rules: ") + ref.ref();
        for (const QString &part : {ref.id, ref.arch, ref.branch}) {
            if (part.isEmpty() || part.startsWith(QLatin1Char('-')) ||
                part.startsWith(QLatin1Char('.')) || part.contains(QLatin1Char(' ')))
                return QStringLiteral("a part that could become an option or a path: ") + part;
        }
        // The parts must occur already joined: for a, b and c the text has to hold "a/b/c", so
        // finding them apart on different rows is not enough.
        if (!output.contains(ref.id + QLatin1Char('/') + ref.arch + QLatin1Char('/') + ref.branch))
            return QStringLiteral("a ref that is not in the output: ") + ref.ref();
    }
    const QStringList pins = LinuxToolOutput::parseFlatpakPins(output);
    const LinuxToolOutput::FlatpakMetadata metadata = LinuxToolOutput::parseFlatpakMetadata(output);
    // The same pins fill both pin arguments, and the callback answers every ref with the one
    // parsed metadata, so the loop below knows exactly what the selection was given.
    const QList<FlatpakRef> unused = LinuxToolOutput::unusedFlatpakRuntimes(
        runtimes, apps, pins, pins, [&metadata](const FlatpakRef &) { return metadata; });
    for (const FlatpakRef &runtime : unused) {
        if (!runtimes.contains(runtime))
            return QStringLiteral("an unused runtime that is not installed: ") + runtime.ref();
        const QString partial =
            runtime.id + QLatin1Char('/') + runtime.arch + QLatin1Char('/') + runtime.branch;
        for (const FlatpakRef &app : apps) {
            if (app.runtime == partial)
                return QStringLiteral("an app's runtime called unused: ") + partial;
        }
        // Every app's metadata is this input's: its runtimes are in use.
        if (!apps.isEmpty() && metadata.runtimes.contains(partial))
            return QStringLiteral("a runtime named in metadata called unused: ") + partial;
        // Pins are matched through flatpakPinKeeps rather than by comparing text with the ref.
        for (const QString &pin : pins) {
            if (LinuxToolOutput::flatpakPinKeeps(pin, runtime))
                return QStringLiteral("a pinned runtime called unused: ") + runtime.ref();
        }
    }
    return {};
}

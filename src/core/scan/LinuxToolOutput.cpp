/*
 * Turns the text output and file names of snap, Docker, systemd, pacman and Flatpak into checked
 * values. The functions work on the strings they are given and keep nothing between calls except
 * constant patterns and headers. Table parsers split the text into lines and columns and skip rows
 * that do not fit, so a caller gets fewer results rather than doubtful ones. For Flatpak, the
 * list, pin and metadata parsers yield the kinds of values that unusedFlatpakRuntimes combines to
 * find the runtimes nothing keeps.
 */
#include "core/scan/LinuxToolOutput.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Drops lines of only white space and one trailing carriage return, but leaves leading spaces for
// the caller to handle.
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

// A run of spaces or tabs counts as one separator, so padded tables split cleanly. An empty cell
// would vanish and shift the later ones, which is why callers check the number of fields.
QStringList columns(const QString &line) {
    static const QRegularExpression whitespace(QStringLiteral("[ \\t]+"));
    return line.trimmed().split(whitespace, Qt::SkipEmptyParts);
}

// Adds no anchors itself: the expression must carry its own \A and \z, or a match on part of the
// text would pass. Unlike $, \z also refuses a trailing line break.
bool matchesWhole(const QRegularExpression &expression, const QString &text) {
    return expression.match(text).hasMatch();
}

} // namespace

// The lookahead demands a letter before any "_", and dashes may only stand singly between other
// characters. "foo-bar" and "foo_key1" pass; "123", "12_a", "a--b" and "foo-" fail.
bool LinuxToolOutput::isValidSnapName(const QString &name) {
    static const QRegularExpression pattern(
        QStringLiteral("\\A(?=[a-z0-9-]*[a-z])[a-z0-9](?:-?[a-z0-9])*(?:_[a-z0-9]{1,10})?\\z"));
    // The limit of 40 applies to the name alone, not to the "_" and the key of up to ten
    // characters after it.
    const QString snapName = name.section(QLatin1Char('_'), 0, 0);
    return snapName.size() <= 40 && matchesWhole(pattern, name);
}

// "12" and "x3" pass; "0", "x0" and "007" fail, because the first digit may not be zero.
bool LinuxToolOutput::isValidSnapRevision(const QString &revision) {
    static const QRegularExpression pattern(QStringLiteral("\\Ax?[1-9][0-9]{0,9}\\z"));
    return matchesWhole(pattern, revision);
}

// Ignores everything up to a line whose fields equal the header exactly, so messages printed above
// the table are not taken for rows. Without that header the result is empty.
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
        // Notes are a list separated by commas: "disabled,classic" counts, while a longer word
        // that merely contains "disabled" does not.
        if (!fields.last().split(QLatin1Char(',')).contains(QLatin1String("disabled")))
            continue;
        // Both values are checked, so each returned pair has the form of a snap name and a
        // revision.
        if (isValidSnapName(fields[0]) && isValidSnapRevision(fields[2]))
            revisions.append({fields[0], fields[2]});
    }
    return revisions;
}

// "1.5GB" gives 1.5 times 1000 to the power of 3, which is 1500000000. Spaces, signs and other
// units give no value.
std::optional<qint64> LinuxToolOutput::parseDockerSize(const QString &text) {
    static const QRegularExpression pattern(
        QStringLiteral("\\A([0-9]{1,15})(?:\\.([0-9]{1,6}))?(B|kB|KB|MB|GB|TB|PB)\\z"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString unit = match.captured(3);
    // The pattern admits only the units listed there, so the last branch can only be "PB".
    const int power = unit == QLatin1String("B")                                   ? 0
                      : unit == QLatin1String("kB") || unit == QLatin1String("KB") ? 1
                      : unit == QLatin1String("MB")                                ? 2
                      : unit == QLatin1String("GB")                                ? 3
                      : unit == QLatin1String("TB")                                ? 4
                                                                                   : 5;
    // Docker's sizes are decimal, with at most four significant digits.
    const double value =
        QString(match.captured(1) + QLatin1Char('.') + match.captured(2)).toDouble();
    // A size without a fraction leaves a text such as "12.", which reads as 12.
    const double bytes = value * std::pow(1000.0, power);
    // Far beyond any disk: a misreading, not a size.
    if (!(bytes < 4.0e18))
        return std::nullopt;
    // The limit above keeps the rounded number within qint64, which ends near 9.2e18: "3999PB"
    // passes, "4000PB" is refused.
    return static_cast<qint64>(std::llround(bytes));
}

// Reads rows only after the exact header line, as parseDisabledSnapRevisions does, but counts
// columns from the right because a type may be two words.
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
        // The percentage is optional and must go first; left in place, it would be taken for the
        // size and shift the other columns by one.
        if (!fields.isEmpty() && matchesWhole(percentage, fields.last()))
            fields.removeLast();
        // The type is the words before the last four columns.
        if (fields.size() < 5)
            continue;
        // "Build Cache 5 0 1.2GB 1.2GB" has six fields; taking off the last four leaves "Build"
        // and "Cache", joined again with a space.
        const QString type = fields.mid(0, fields.size() - 4).join(QLatin1Char(' '));
        // Stays empty for any other type, such as "Local Volumes", and the row is then left out
        // below.
        std::optional<DockerReclaimable::Kind> kind;
        if (type == QLatin1String("Images"))
            kind = DockerReclaimable::Kind::Images;
        else if (type == QLatin1String("Containers"))
            kind = DockerReclaimable::Kind::Containers;
        else if (type == QLatin1String("Build Cache"))
            kind = DockerReclaimable::Kind::BuildCache;
        const std::optional<qint64> bytes = parseDockerSize(fields.last());
        // Rows with nothing to reclaim are dropped, so every result has a positive size.
        if (kind && bytes && *bytes > 0)
            found.append({*kind, *bytes});
    }
    return found;
}

// The command name may itself hold dots, so the user id is found by its place just before the 32
// hex digits: "core.my.app.1000.", those digits, then ".4321.1700000000.zst" gives 1000.
std::optional<uint> LinuxToolOutput::coredumpOwner(const QString &fileName) {
    static const QRegularExpression pattern(
        QStringLiteral("\\Acore\\.[^/]+\\.([0-9]{1,10})\\.[0-9a-f]{32}\\.[0-9]{1,10}\\.[0-9]{1,20}"
                       "(?:\\.(?:zst|xz|lz4))?\\z"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    // Ten digits can exceed a 32-bit uint: 4294967295 converts, 4294967296 does not and gives no
    // owner instead of a wrong one.
    const uint uid = match.captured(1).toUInt(&ok);
    return ok ? std::optional<uint>(uid) : std::nullopt;
}

// Both patterns require the "@", so active files such as "system.journal" and "user-1000.journal"
// are refused.
bool LinuxToolOutput::isArchivedJournalName(const QString &fileName) {
    // journald names an archived file after the active one, "@", its
    // sequence number id and the first entry's numbers; a file it found
    // damaged and put aside ends in "~" instead.
    static const QRegularExpression archived(
        QStringLiteral("\\A(?:system|user-[0-9]{1,10})@[0-9a-f]{32}-[0-9a-f]{16}-[0-9a-f]{16}"
                       "\\.journal\\z"));
    // This form has only the two 16-digit numbers after the "@", without the 32-digit id, so it
    // needs its own pattern.
    static const QRegularExpression damaged(
        QStringLiteral("\\A(?:system|user-[0-9]{1,10})@[0-9a-f]{16}-[0-9a-f]{16}\\.journal~\\z"));
    return matchesWhole(archived, fileName) || matchesWhole(damaged, fileName);
}

// Only the name may hold dashes; version, release and architecture may not, which fixes where they
// begin. "gcc-libs-13.2.1-3-x86_64.pkg.tar.zst" gives "gcc-libs-13.2.1-3", and so does its ".sig"
// file, which ties a signature to its package.
std::optional<QString> LinuxToolOutput::pacmanPackageOf(const QString &fileName) {
    // name-version-release-arch.pkg.tar[.compression][.sig]; the version may
    // hold an epoch ("1:2.3").
    static const QRegularExpression pattern(
        QStringLiteral("\\A([^/]+-[^-/]+-[^-/]+)-[^-/]+\\.pkg\\.tar"
                       "(?:\\.(?:gz|bz2|xz|zst|lz4|lrz|lzo|lz|Z))?(?:\\.sig)?\\z"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

// "syslog.1", "syslog.2.gz" and "app.old" match. "app.log" does not, nor does "app.log.20240101",
// as a number may have four digits at most.
bool LinuxToolOutput::isRotatedLogName(const QString &fileName) {
    static const QRegularExpression rotated(
        QStringLiteral("\\A[^/]+\\.(?:[0-9]{1,4}|old|gz|xz|zst|bz2)\\z"));
    return matchesWhole(rotated, fileName);
}

// ---- Flatpak

namespace {

using FlatpakRef = LinuxToolOutput::FlatpakRef;

const QRegularExpression &flatpakIdPattern() {
    // Three or more parts; "-" only in the last; no part starts with a digit.
    static const QRegularExpression pattern(
        QStringLiteral("\\A[A-Za-z_][A-Za-z0-9_]*(?:\\.[A-Za-z_][A-Za-z0-9_]*)*"
                       "\\.[A-Za-z_][A-Za-z0-9_]*\\.[A-Za-z_][A-Za-z0-9_-]*\\z"));
    return pattern;
}

bool isValidFlatpakId(const QString &id) {
    return id.size() <= 255 && matchesWhole(flatpakIdPattern(), id);
}

bool isValidFlatpakArch(const QString &arch) {
    static const QRegularExpression pattern(QStringLiteral("\\A[A-Za-z0-9_]{1,64}\\z"));
    return matchesWhole(pattern, arch);
}

// "stable" and "24.08" pass. A leading dot or dash is refused, so neither ".." nor something that
// looks like an option gets through.
bool isValidFlatpakBranch(const QString &branch) {
    static const QRegularExpression pattern(
        QStringLiteral("\\A[A-Za-z0-9_][A-Za-z0-9_.-]{0,254}\\z"));
    return matchesWhole(pattern, branch);
}

// "id/arch/branch" as a ref of `kind`, or nothing.
std::optional<FlatpakRef> partialRef(const QString &kind, const QString &text) {
    // The split must give exactly three parts, so an extra slash fails. The kind is copied without
    // a check; callers pass a fixed word or test it themselves.
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3 || !isValidFlatpakId(parts[0]) || !isValidFlatpakArch(parts[1]) ||
        !isValidFlatpakBranch(parts[2]))
        return std::nullopt;
    // User is only the starting value: parseFlatpakList changes it for system rows and fills in
    // the runtime of an app.
    return FlatpakRef{kind, parts[0], parts[1], parts[2], FlatpakRef::Installation::User, {}};
}

} // namespace

QString LinuxToolOutput::FlatpakRef::ref() const {
    return kind + QLatin1Char('/') + id + QLatin1Char('/') + arch + QLatin1Char('/') + branch;
}

// Without a slash the index is -1, and with a leading one it is 0; both fail the first test, so
// the rest is parsed only after a real kind.
bool LinuxToolOutput::isValidFlatpakRef(const QString &ref) {
    const qsizetype slash = ref.indexOf(QLatin1Char('/'));
    const QString kind = ref.left(slash);
    return slash > 0 && (kind == QLatin1String("app") || kind == QLatin1String("runtime")) &&
           partialRef(kind, ref.mid(slash + 1)).has_value();
}

// Expects no header. A row holds the ref and the installation, and for apps also the runtime they
// need; rows with another number of fields are skipped.
QList<LinuxToolOutput::FlatpakRef> LinuxToolOutput::parseFlatpakList(const QString &output,
                                                                     const QString &kind) {
    QList<FlatpakRef> refs;
    for (const QString &line : nonEmptyLines(output)) {
        const QStringList fields = columns(line);
        const bool app = kind == QLatin1String("app");
        if (fields.size() != (app ? 3 : 2))
            continue;
        std::optional<FlatpakRef> ref = partialRef(kind, fields[0]);
        // An app whose runtime is not a proper ref is left out as a whole, because that text is
        // later compared with the runtimes' own refs.
        if (!ref || (app && !partialRef(QStringLiteral("runtime"), fields[2])))
            continue;
        if (app)
            ref->runtime = fields[2];
        // Only "system" and "user" are accepted; a row naming any other installation is skipped.
        if (fields[1] == QLatin1String("system"))
            ref->installation = FlatpakRef::Installation::System;
        else if (fields[1] != QLatin1String("user"))
            continue;
        if (!refs.contains(*ref))
            refs.append(*ref);
    }
    return refs;
}

// A pin may start with a kind or directly with the id, and "*" may stand in any part after the
// kind. Lines of more than one word are messages rather than pins and are skipped.
QStringList LinuxToolOutput::parseFlatpakPins(const QString &output) {
    static const QRegularExpression pattern(
        QStringLiteral("\\A(?:app|runtime)(?:/[A-Za-z0-9_.*-]+){0,3}\\z|"
                       "\\A[A-Za-z0-9_*][A-Za-z0-9_.*-]*(?:/[A-Za-z0-9_.*-]+){0,2}\\z"));
    QStringList pins;
    for (const QString &line : nonEmptyLines(output)) {
        const QStringList fields = columns(line);
        if (fields.size() == 1 && matchesWhole(pattern, fields[0]))
            pins.append(fields[0]);
    }
    return pins;
}

// Compares part by part from the left and ignores what the pattern leaves out: "org.kde.Platform"
// becomes "*" plus that id and so fits every architecture and branch.
bool LinuxToolOutput::flatpakPinKeeps(const QString &pattern, const FlatpakRef &ref) {
    QStringList parts = pattern.split(QLatin1Char('/'));
    // A pattern without a kind names the id first.
    if (parts[0] != QLatin1String("app") && parts[0] != QLatin1String("runtime"))
        parts.prepend(QStringLiteral("*"));
    const QStringList wanted{ref.kind, ref.id, ref.arch, ref.branch};
    // A pattern of four parts without a kind has five by now and can match nothing; this also
    // keeps wanted[i] in range.
    if (parts.size() > wanted.size())
        return false;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Escaping comes first so that dots stay literal, then the escaped star is turned into
        // ".*". "org.kde.*" thus fits "org.kde.Platform" but not "orgXkde.Platform".
        const QRegularExpression part(
            QRegularExpression::anchoredPattern(QRegularExpression::escape(parts[i]).replace(
                QStringLiteral("\\*"), QStringLiteral(".*"))));
        if (!part.match(wanted[i]).hasMatch())
            return false;
    }
    return true;
}

// Reads the text line by line, with inMain remembering whether the current group is the one that
// names the runtimes.
LinuxToolOutput::FlatpakMetadata LinuxToolOutput::parseFlatpakMetadata(const QString &text) {
    static const QRegularExpression extension(QStringLiteral("\\A\\[Extension ([^\\]\\s]+)\\]\\z"));
    static const QRegularExpression group(QStringLiteral("\\A\\[[^\\]]*\\]\\z"));
    FlatpakMetadata metadata;
    bool inMain = false;
    for (const QString &raw : nonEmptyLines(text)) {
        const QString line = raw.trimmed();
        // Every group line sets inMain anew, so a "runtime" key under an extension or another
        // group is not taken. Extension names that are not valid ids are ignored.
        if (matchesWhole(group, line)) {
            inMain = line == QLatin1String("[Application]") || line == QLatin1String("[Runtime]");
            const QRegularExpressionMatch match = extension.match(line);
            if (match.hasMatch() && isValidFlatpakId(match.captured(1)))
                metadata.extensionPoints.append(match.captured(1));
            continue;
        }
        // Splits at the first "=", so a value may hold more of them.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inMain || equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        // The value must have the form "id/arch/branch", because unusedFlatpakRuntimes compares it
        // as plain text. An sdk counts as needed just like a runtime.
        if ((key == QLatin1String("runtime") || key == QLatin1String("sdk")) &&
            partialRef(QStringLiteral("runtime"), value))
            metadata.runtimes.append(value);
    }
    return metadata;
}

// Starts from the apps and follows what each kept ref needs; runtimes never reached and not pinned
// are returned in their original order. metadataOf is called once for each app and once for each
// runtime that is kept.
QList<LinuxToolOutput::FlatpakRef> LinuxToolOutput::unusedFlatpakRuntimes(
    const QList<FlatpakRef> &runtimes, const QList<FlatpakRef> &apps, const QStringList &userPins,
    const QStringList &systemPins,
    const std::function<FlatpakMetadata(const FlatpakRef &)> &metadataOf) {
    // Leaves out the kind to match the form of the runtimes in metadata and app rows. The
    // installation is not part of it either, so a used runtime is kept in both installations.
    const auto partial = [](const FlatpakRef &ref) -> QString {
        return ref.id + QLatin1Char('/') + ref.arch + QLatin1Char('/') + ref.branch;
    };
    QStringList usedRuntimes;
    // Ids an extension may have: an extension point's own, and any below a
    // kept ref's id or an extension point.
    QStringList extensionIds;
    QStringList extensionPrefixes;
    // Adds everything one kept ref needs to the lists above. The final dot in a prefix matters:
    // "org.kde.Platform." covers "org.kde.Platform.Locale" but not "org.kde.PlatformX".
    const auto keep = [&](const FlatpakRef &ref) {
        const FlatpakMetadata metadata = metadataOf(ref);
        usedRuntimes << metadata.runtimes;
        if (!ref.runtime.isEmpty())
            usedRuntimes << ref.runtime;
        extensionIds << metadata.extensionPoints;
        extensionPrefixes << ref.id + QLatin1Char('.');
        for (const QString &point : metadata.extensionPoints)
            extensionPrefixes << point + QLatin1Char('.');
    };
    for (const FlatpakRef &app : apps)
        keep(app);
    // Runs parallel to runtimes, index by index, and an entry only ever goes from false to true.
    QList<bool> kept(runtimes.size(), false);
    // Keeping a runtime may keep its own extensions: repeat until nothing
    // more is kept.
    for (bool changed = true; changed;) {
        // If "org.kde.Platform.Locale" stands before "org.kde.Platform", the first pass may keep
        // only the latter and the second then keeps the former. The loop ends because each further
        // pass needs a newly kept runtime.
        changed = false;
        for (qsizetype i = 0; i < runtimes.size(); ++i) {
            if (kept[i])
                continue;
            const FlatpakRef &runtime = runtimes[i];
            // Pins belong to one installation, so a user pin does not keep a system runtime, nor
            // the other way round.
            const QStringList &pins =
                runtime.installation == FlatpakRef::Installation::User ? userPins : systemPins;
            const bool keeps =
                usedRuntimes.contains(partial(runtime)) || extensionIds.contains(runtime.id) ||
                std::any_of(
                    extensionPrefixes.cbegin(), extensionPrefixes.cend(),
                    [&runtime](const QString &prefix) { return runtime.id.startsWith(prefix); }) ||
                std::any_of(pins.cbegin(), pins.cend(), [&runtime](const QString &pin) {
                    return flatpakPinKeeps(pin, runtime);
                });
            if (keeps) {
                kept[i] = true;
                changed = true;
                // Must run before the next pass, since it adds the needs of this runtime that may
                // keep others.
                keep(runtime);
            }
        }
    }
    QList<FlatpakRef> unused;
    for (qsizetype i = 0; i < runtimes.size(); ++i) {
        if (!kept[i])
            unused.append(runtimes[i]);
    }
    return unused;
}

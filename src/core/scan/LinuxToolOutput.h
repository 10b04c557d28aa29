#pragma once

#include <QList>
#include <QString>

#include <optional>

// Readers of what the Linux catalogue's tools print and of the file names
// they leave. Pure functions of their text: anything a tool prints, garbled
// or not, gives a defined answer (usually nothing), so they are unit-tested
// and fuzzed on their own. Every name and revision they return has passed the
// tool's own naming rules, so none can be read as an option or split into
// words.
namespace LinuxToolOutput {

struct SnapRevision {
    QString name;
    QString revision;
    friend bool operator==(const SnapRevision &, const SnapRevision &) = default;
};

// The disabled revisions that `snap list --all` lists, in output order. The
// header line must come first (after any blank lines or warnings) with the
// columns Name, Version, Rev, Tracking, Publisher and Notes; a row counts as
// disabled when its last column, a comma-separated list, holds "disabled".
// Rows with an invalid name or revision are skipped; output without the
// header gives nothing.
QList<SnapRevision> parseDisabledSnapRevisions(const QString &output);

// Whether `name` is a snap name (optionally with an instance key: "name_key")
// as snapd accepts it: lower-case letters, digits and single inner hyphens,
// at least one letter, at most 40 characters; a key of 1 to 10 lower-case
// letters or digits.
bool isValidSnapName(const QString &name);
// Whether `revision` is a snap revision: decimal digits, or "x" and digits
// for a local install, without leading zeros.
bool isValidSnapRevision(const QString &revision);

// What `docker system df` reports as reclaimable.
struct DockerReclaimable {
    enum class Kind { Images, Containers, BuildCache };
    Kind kind;
    qint64 bytes = 0;
    friend bool operator==(const DockerReclaimable &, const DockerReclaimable &) = default;
};

// The reclaimable figures of the images, containers and build cache rows of
// `docker system df` output (volumes are never offered), in output order,
// only those above 0. The header (TYPE, TOTAL, ACTIVE, SIZE, RECLAIMABLE)
// must come before the rows; a row whose figure is not a size in Docker's
// decimal units ("1.219GB", "239.1kB", "0B", optionally followed by a
// percentage in parentheses) is skipped.
QList<DockerReclaimable> parseDockerSystemDf(const QString &output);

// A size as Docker prints it ("16.43GB", "239.1kB", "0B"), in bytes; nothing
// for any other text.
std::optional<qint64> parseDockerSize(const QString &text);

// The user id in the name of a core dump stored by systemd-coredump
// ("core.<command>.<uid>.<boot id>.<pid>.<time>" with an optional
// compression suffix); nothing for any other name.
std::optional<uint> coredumpOwner(const QString &fileName);

// Whether `fileName` is an archived journal file ("system@…", "user-1000@…"
// ending in ".journal", or an archived damaged one ending in ".journal~"):
// the files a vacuum may remove. The active files ("system.journal") never
// are.
bool isArchivedJournalName(const QString &fileName);

// Whether `fileName` is a rotated log: ending in ".old", in a number
// ("syslog.1"), or in a compression suffix (".gz", ".xz", ".zst", ".bz2").
bool isRotatedLogName(const QString &fileName);

} // namespace LinuxToolOutput

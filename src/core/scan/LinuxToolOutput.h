#pragma once

#include <QList>
#include <QString>

#include <QStringList>

#include <functional>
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

// The installed-package name of a file in pacman's package cache
// ("linux-6.6.1.arch1-1-x86_64.pkg.tar.zst" gives "linux-6.6.1.arch1-1", as
// pacman names the package's folder in its database), with or without
// ".sig"; nothing for any other name.
std::optional<QString> pacmanPackageOf(const QString &fileName);

// ---- Flatpak

// An installed Flatpak ref ("runtime/org.gnome.Platform/x86_64/45") and the
// installation that holds it: the user's own or the system-wide one.
struct FlatpakRef {
    enum class Installation { User, System };
    QString kind;
    QString id;
    QString arch;
    QString branch;
    Installation installation = Installation::User;
    // An app's runtime ("id/arch/branch"); empty for a runtime.
    QString runtime;
    // "kind/id/arch/branch".
    QString ref() const;
    friend bool operator==(const FlatpakRef &, const FlatpakRef &) = default;
};

// Whether `ref` is a full Flatpak ref as Flatpak accepts it: "app/" or
// "runtime/", an id of at least three dot-separated parts (letters, digits,
// "_", "-" only in the last, none starting with a digit; 255 characters at
// most), an arch of letters, digits and "_", and a branch of letters,
// digits, "_", "-" and "." not starting with "-" or ".". Nothing starting
// with "-" and nothing holding a space ever passes.
bool isValidFlatpakRef(const QString &ref);

// The refs of `flatpak list --runtime --columns=ref,installation` (kind
// "runtime") or `flatpak list --app --columns=ref,installation,runtime`
// (kind "app"), in output order without repeats. Rows are tab- or
// space-separated "id/arch/branch", "user" or "system" and, for apps, the
// runtime's "id/arch/branch"; a header row, warnings, other installations
// and rows with other columns or an invalid ref are skipped.
QList<FlatpakRef> parseFlatpakList(const QString &output, const QString &kind);

// The patterns `flatpak pin` lists, one per line ("runtime/org.gnome.*"):
// only lines that are a ref, possibly partial, with "*" for any part.
QStringList parseFlatpakPins(const QString &output);

// Whether a pinned pattern keeps `ref`: each of its parts matches the ref's
// part, "*" matching any text within a part; missing trailing parts match
// anything.
bool flatpakPinKeeps(const QString &pattern, const FlatpakRef &ref);

// The "runtime" and "sdk" refs ("id/arch/branch") and the extension point
// names ("[Extension org.gtk.Gtk3theme]") of a Flatpak metadata file.
struct FlatpakMetadata {
    QStringList runtimes;
    QStringList extensionPoints;
};
FlatpakMetadata parseFlatpakMetadata(const QString &text);

// The runtimes among `runtimes` that nothing keeps: not the runtime (as
// listed or in its metadata) or SDK of any app (in any installation), not
// the runtime or SDK a kept runtime names, not an extension of an app or of a kept
// runtime (its id equals or lies below the id of either, or below an
// extension point either declares), not pinned in its own installation.
// `metadataOf` gives a ref's metadata (empty when unreadable). Output order.
QList<FlatpakRef>
unusedFlatpakRuntimes(const QList<FlatpakRef> &runtimes, const QList<FlatpakRef> &apps,
                      const QStringList &userPins, const QStringList &systemPins,
                      const std::function<FlatpakMetadata(const FlatpakRef &)> &metadataOf);

} // namespace LinuxToolOutput

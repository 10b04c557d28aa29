// The readers of the Linux tools' output, on output shapes the tools print
// (from their manuals and from bug reports): headers, warnings before the
// table, odd notes columns, empty lists, localised headers, garbage and
// attempts to smuggle in options.
#include "core/scan/LinuxToolOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace LinuxToolOutput;

namespace {

// Turns parsed snap rows into name@revision strings, so that a mismatch prints as readable text
// and the expectations can be plain literals. Order is kept, which makes the comparison below
// sensitive to the order of the listing as well as to its contents.
std::vector<std::string> describe(const QList<SnapRevision> &revisions) {
    std::vector<std::string> lines;
    for (const SnapRevision &revision : revisions)
        lines.push_back(revision.name.toStdString() + "@" + revision.revision.toStdString());
    return lines;
}

// Shared by the snap cases that need a valid header. Some rows below it are padded to its columns
// and others are split by one or two spaces, so a reader that cut fields at the header's character
// offsets would fail; fields have to be split on whitespace.
const QString snapHeader = QStringLiteral(
    "Name               Version          Rev    Tracking         Publisher     Notes\n");

} // namespace

// A row counts when it follows a recognised header, has six fields, carries a well-formed name and
// revision, and lists disabled among its comma-separated notes. For example "core20 20230801 2015
// latest/stable canonical base,disabled" gives core20@2015, while the row for revision 1974, whose
// notes are just "base", is left out.
TEST(SnapListing, DisabledRevisionsOfEveryShape) {
    const struct {
        const char *what;
        QString output;
        // Expected name@revision strings in listing order; an empty list means that the whole
        // output must yield nothing. Each bad name or revision sits in a row that is otherwise
        // complete and disabled, so just the one field can be the reason for dropping it. The
        // overlong name has 41 characters, one more than snap allows, and good-name closes that
        // table to show that bad rows don't stop the reading.
        std::vector<std::string> expected;
    } cases[] = {
        {"a desktop's listing",
         snapHeader +
             QStringLiteral("bare               1.0              5      latest/stable    "
                            "canonical\u2713    base\n"
                            "core20             20230801         2015   latest/stable    "
                            "canonical\u2713    base,disabled\n"
                            "core20             20230622         1974   latest/stable    "
                            "canonical\u2713    base\n"
                            "firefox            118.0.1-1        3206   latest/stable/\u2026  "
                            "mozilla\u2713      disabled\n"
                            "firefox            118.0.2-1        3252   latest/stable/\u2026  "
                            "mozilla\u2713      -\n"
                            "snapd              2.60.4           20290  latest/stable    "
                            "canonical\u2713    snapd,disabled\n"
                            "hello_work         2.10             x1     -                "
                            "-             disabled\n"),
         {"core20@2015", "firefox@3206", "snapd@20290", "hello_work@x1"}},
        {"nothing installed",
         QStringLiteral("No snaps are installed yet. Try 'snap install "
                        "hello-world'.\n"),
         {}},
        {"a warning before the table",
         QStringLiteral("WARNING: There is 1 new warning. See 'snap warnings'.\n\n") + snapHeader +
             QStringLiteral("lxd  5.0.2  24322  5.0/stable  canonical**  disabled\n"),
         {"lxd@24322"}},
        {"Windows line ends",
         QStringLiteral("Name Version Rev Tracking Publisher Notes\r\n"
                        "lxd 5.0.2 24322 5.0/stable canonical** disabled\r\n"),
         {"lxd@24322"}},
        {"rows before the header are not rows",
         QStringLiteral("lxd 5.0.2 24322 5.0/stable canonical** disabled\n") + snapHeader,
         {}},
        {"a localised header is not the table's",
         QStringLiteral("Name Version Rev Tracking Herausgeber Hinweise\n"
                        "lxd 5.0.2 24322 5.0/stable canonical** deaktiviert\n"),
         {}},
        {"names and revisions that could become options or words",
         snapHeader + QStringLiteral("--purge 1 5 latest/stable x disabled\n"
                                     "-x 1 5 latest/stable x disabled\n"
                                     "ok 1 --revision=1 latest/stable x disabled\n"
                                     "ok 1 5;reboot latest/stable x disabled\n"
                                     "Upper 1 5 latest/stable x disabled\n"
                                     "double--hyphen 1 5 latest/stable x disabled\n"
                                     "trailing- 1 5 latest/stable x disabled\n"
                                     "1234 1 5 latest/stable x disabled\n"
                                     "zero 1 0 latest/stable x disabled\n"
                                     "leading 1 007 latest/stable x disabled\n"
                                     "toolonganame-toolonganame-toolonganame-xy 1 5 latest/stable "
                                     "x disabled\n"
                                     "good-name 1 12 latest/stable x disabled\n"),
         {"good-name@12"}},
        {"a row with a missing or extra column",
         snapHeader + QStringLiteral("lxd 5.0.2 24322 canonical** disabled\n"
                                     "lxd 5.0.2 24323 5.0/stable canonical** extra disabled\n"),
         {}},
        {"disabled only as a whole note",
         snapHeader + QStringLiteral("lxd 5.0.2 24322 5.0/stable canonical** notdisabled\n"
                                     "lxd 5.0.2 24323 5.0/stable canonical** disabled-ish\n"),
         {}},
        {"empty output", QString(), {}},
        {"binary garbage", QString::fromLatin1("\x01\x02\xff\nName\x00Version", 18), {}},
    };
    for (const auto &c : cases) {
        // The comparison below shows just the two lists, so the trace is what tells which row of
        // the table failed. EXPECT_EQ doesn't abort, so the remaining cases still run.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(describe(parseDisabledSnapRevisions(c.output)), c.expected);
    }
}

// Units are powers of 1000: "1.219GB" is 1.219 * 1000000000 = 1219000000 bytes. The k of kilobyte
// is accepted in both cases, while a sign, an exponent, a space, a second decimal point, a missing
// number, a missing unit or a binary unit makes the text unreadable.
TEST(DockerSizes, DecimalUnitsOnly) {
    const struct {
        const char *text;
        // Zero and unreadable are different results: "0B" must give an engaged optional holding 0,
        // and "12" must give an empty one. The comparison is exact, so a fractional size that
        // comes out one byte off after scaling fails.
        std::optional<qint64> bytes;
    } cases[] = {
        {"0B", 0},
        {"239.1kB", 239100},
        {"5KB", 5000},
        {"12MB", 12000000},
        {"1.219GB", 1219000000},
        {"16.43GB", 16430000000},
        {"2TB", 2000000000000},
        {"1.5 GB", std::nullopt},
        {"-1B", std::nullopt},
        {"1e9B", std::nullopt},
        {"GB", std::nullopt},
        {"1.2.3GB", std::nullopt},
        {"12", std::nullopt},
        {"12GiB", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseDockerSize(QString::fromLatin1(c.text)), c.bytes) << c.text;
}

// Checks which rows become reclaimable entries and that the amount comes from the last size
// column, not from SIZE: the Images row with 16.43GB in use and "11.63GB (70%)" reclaimable must
// give 11630000000.
TEST(DockerSystemDf, ReclaimableRowsOfEveryShape) {
    using Kind = DockerReclaimable::Kind;
    // The table is recognised by this header: the same Images row that is read after it yields
    // nothing in the "no header" case. Rows further down use single spaces, so its column
    // positions carry no meaning.
    const QString header =
        QStringLiteral("TYPE            TOTAL     ACTIVE    SIZE      RECLAIMABLE\n");
    const struct {
        const char *what;
        QString output;
        // Entries are compared in row order. The Local Volumes row is left out even when it
        // reports 2GB at 100%, and rows with 0B to reclaim produce no entry rather than an entry
        // of zero. The percentage is optional, as Build Cache rows come without it.
        QList<DockerReclaimable> expected;
    } cases[] = {
        {"a typical report",
         header + QStringLiteral("Images          5         2         16.43GB   11.63GB (70%)\n"
                                 "Containers      2         0         239.1kB   239.1kB (100%)\n"
                                 "Local Volumes   1         1         2GB       2GB (100%)\n"
                                 "Build Cache     26        0         1.219GB   1.219GB\n"),
         {{Kind::Images, 11630000000}, {Kind::Containers, 239100}, {Kind::BuildCache, 1219000000}}},
        {"nothing to reclaim",
         header + QStringLiteral("Images 0 0 0B 0B\nContainers 0 0 0B 0B\n"
                                 "Local Volumes 0 0 0B 0B\nBuild Cache 0 0 0B 0B\n"),
         {}},
        {"a warning before the table",
         QStringLiteral("WARNING: No swap limit support\n") + header +
             QStringLiteral("Build Cache 3 0 52.4MB 52.4MB\n"),
         {{Kind::BuildCache, 52400000}}},
        {"sizes split by a space or in binary units",
         header + QStringLiteral("Images 5 2 16.43 GB 11.63 GB (70%)\n"
                                 "Build Cache 26 0 1.219GiB 1.219GiB\n"),
         {}},
        {"no header", QStringLiteral("Images 5 2 16.43GB 11.63GB (70%)\n"), {}},
        {"a daemon that cannot be reached prints nothing on standard output", QString(), {}},
        {"unknown rows are ignored",
         header + QStringLiteral("Volumes of Doom 1 0 5GB 5GB (100%)\nImages 1 0 1GB 1GB\n"),
         {{Kind::Images, 1000000000}}},
    };
    for (const auto &c : cases) {
        // Names the failing report, since several cases expect the same empty list and their
        // mismatches would otherwise look alike.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parseDockerSystemDf(c.output), c.expected);
    }
}

// The result is name, version and release with the architecture and the archive suffix cut off.
// Names may hold hyphens themselves, so the parts must be counted from the right:
// "lib32-glibc-2.38-7-x86_64" loses x86_64 and gives "lib32-glibc-2.38-7". A signature maps to the
// same package as its archive, and an epoch such as "1:" stays in the version.
TEST(FileNames, PacmanCachedPackages) {
    const struct {
        const char *name;
        // Null means that the name must be refused. "linux-6.6.1-x86_64" is such a case because it
        // has no release number between version and architecture; accepting it would shift every
        // part by one.
        const char *package;
    } cases[] = {
        {"linux-6.6.1.arch1-1-x86_64.pkg.tar.zst", "linux-6.6.1.arch1-1"},
        {"linux-6.6.1.arch1-1-x86_64.pkg.tar.zst.sig", "linux-6.6.1.arch1-1"},
        {"lib32-glibc-2.38-7-x86_64.pkg.tar.xz", "lib32-glibc-2.38-7"},
        {"python-setuptools-1:69.0.2-1-any.pkg.tar.zst", "python-setuptools-1:69.0.2-1"},
        {"old-1.0-1-i686.pkg.tar", "old-1.0-1"},
        {"download-a1b2c3", nullptr},
        {"linux-6.6.1-x86_64.pkg.tar.zst", nullptr},
        {"linux-6.6.1.arch1-1-x86_64.pkg.tar.zst.part", nullptr},
        {"core.db", nullptr},
        {"", nullptr},
    };
    for (const auto &c : cases) {
        const std::optional<QString> package = pacmanPackageOf(QString::fromLatin1(c.name));
        // The null check has to come before the conversion: a null pointer turned into a QString
        // would give an optional holding a null string, which is not equal to an empty optional.
        EXPECT_EQ(package,
                  c.package ? std::optional<QString>(QString::fromLatin1(c.package)) : std::nullopt)
            << c.name;
    }
}

// Three classifiers that work on the file name alone; no file has to exist for them. They share
// the rule that an unfamiliar or incomplete name is refused, not guessed at.
TEST(FileNames, CoreDumpsJournalsAndRotatedLogs) {
    // A boot ID of 32 hex digits, the length a core dump's name needs; the case with "short" in
    // its place must be refused.
    const QString boot = QStringLiteral("8f0e4c2b1a9d4e7f8a6b5c4d3e2f1a0b");
    const struct {
        QString name;
        // The user ID that stands directly before the boot ID. The program name may contain dots,
        // so "core.python3.11.1001." followed by the boot ID must give 1001; taking the third
        // field from the left would give 11. An owner of 0 is root and a valid answer, distinct
        // from no owner at all.
        std::optional<uint> owner;
    } dumps[] = {
        {QStringLiteral("core.bash.1000.") + boot + QStringLiteral(".4242.1700000000000000.zst"),
         1000},
        {QStringLiteral("core.python3.11.1001.") + boot + QStringLiteral(".7.1700000000000000"),
         1001},
        {QStringLiteral("core.x.0.") + boot + QStringLiteral(".7.1700000000000000.lz4"), 0},
        {QStringLiteral("core.bash.1000.") + boot + QStringLiteral(".4242.1700000000000000.gz"),
         std::nullopt},
        {QStringLiteral("core.bash.1000.short.4242.1700000000000000"), std::nullopt},
        {QStringLiteral("core.1234"), std::nullopt},
        {QStringLiteral("notes.txt"), std::nullopt},
    };
    for (const auto &c : dumps)
        EXPECT_EQ(coredumpOwner(c.name), c.owner) << c.name.toStdString();

    const struct {
        const char *name;
        // True for names with an @ and a full set of hex fields: 32, 16 and 16 digits before
        // ".journal", or 16 and 16 before ".journal~". Names without the @ belong to journals
        // still being written, so a wrong true there would class a live file as archived.
        bool archived;
    } journals[] = {
        {"system@0123456789abcdef0123456789abcdef-0000000000000001-0005f1e2d3c4b5a6.journal", true},
        {"user-1000@0123456789abcdef0123456789abcdef-00000000000000a1-0005f1e2d3c4b5a6.journal",
         true},
        {"system@0005f1e2d3c4b5a6-0123456789abcdef.journal~", true},
        {"system.journal", false},
        {"user-1000.journal", false},
        {"system@x.journal", false},
        {"system@0123456789abcdef0123456789abcdef-0000000000000001-0005f1e2d3c4b5a6.journal.gz",
         false},
    };
    for (const auto &c : journals)
        EXPECT_EQ(isArchivedJournalName(QString::fromLatin1(c.name)), c.archived) << c.name;

    const struct {
        const char *name;
        // A rotated log shows it by a trailing number, ".old" or a compression suffix, possibly
        // combined as in "syslog.2.gz". Plain names such as "kern.log" and "wtmp" are the current
        // logs and must stay false, and so must ".gz", which has no name in front of its suffix.
        bool rotated;
    } logs[] = {
        {"syslog.1", true},      {"syslog.2.gz", true}, {"Xorg.0.log.old", true},
        {"auth.log.4.xz", true}, {"btmp.1", true},      {"foo.log.zst", true},
        {"kern.log", false},     {"dpkg.log", false},   {"lastlog", false},
        {"wtmp", false},         {"journal", false},    {".gz", false},
    };
    for (const auto &c : logs)
        EXPECT_EQ(isRotatedLogName(QString::fromLatin1(c.name)), c.rotated) << c.name;
}

namespace {

// Overload for Flatpak refs, picked by the list's element type. It writes the full ref, the
// installation and, where one is set, the runtime, for example
// "app/org.mozilla.firefox/x86_64/stable@user on org.freedesktop.Platform/x86_64/23.08". Leaving
// out an empty runtime keeps the expectations for runtimes short.
std::vector<std::string> describe(const QList<FlatpakRef> &refs) {
    std::vector<std::string> lines;
    for (const FlatpakRef &ref : refs)
        lines.push_back(
            ref.ref().toStdString() +
            (ref.installation == FlatpakRef::Installation::System ? "@system" : "@user") +
            (ref.runtime.isEmpty() ? "" : " on " + ref.runtime.toStdString()));
    return lines;
}

// Builds a runtime from its ID, architecture and branch joined by slashes. The text must contain
// at least two slashes, because the parts are indexed without a check. The user installation is
// the default, so the tests spell out just the system one.
FlatpakRef runtime(const char *partial,
                   FlatpakRef::Installation installation = FlatpakRef::Installation::User) {
    const QStringList parts = QString::fromLatin1(partial).split(QLatin1Char('/'));
    // The values are positional: kind, the three parts, the installation, and an empty runtime,
    // since a runtime doesn't itself run on one. A change to the order of these members in
    // FlatpakRef has to be followed here.
    return {QStringLiteral("runtime"), parts[0], parts[1], parts[2], installation, {}};
}

// Reuses the splitting above and then replaces the kind and the runtime, so the app always lands
// in the user installation. onRuntime is a ref without its kind, the same form the listing prints.
FlatpakRef app(const char *partial, const char *onRuntime) {
    FlatpakRef ref = runtime(partial);
    ref.kind = QStringLiteral("app");
    ref.runtime = QString::fromLatin1(onRuntime);
    return ref;
}

} // namespace

// Runtime rows need exactly two columns, ref and installation; app rows need a third, the runtime,
// which must itself be well formed. Tabs and padding spaces both separate columns. Repeated rows
// are merged into one, and rows of an installation other than user or system are dropped.
TEST(FlatpakListing, RefsOfEveryShape) {
    const struct {
        const char *what;
        // The listing prints refs without their kind, so the caller has to supply it; it becomes
        // the first part of each expected ref.
        const char *kind;
        QString output;
        std::vector<std::string> expected;
    } cases[] = {
        {"runtimes of both installations, tab-separated as flatpak prints into a pipe",
         "runtime",
         QStringLiteral("org.freedesktop.Platform/x86_64/23.08\tsystem\n"
                        "org.freedesktop.Platform.GL.default/x86_64/23.08-extra\tsystem\n"
                        "org.gnome.Platform/x86_64/44\tuser\n"
                        "org.kde.Platform/x86_64/5.15-23.08\tuser\n"),
         {"runtime/org.freedesktop.Platform/x86_64/23.08@system",
          "runtime/org.freedesktop.Platform.GL.default/x86_64/23.08-extra@system",
          "runtime/org.gnome.Platform/x86_64/44@user",
          "runtime/org.kde.Platform/x86_64/5.15-23.08@user"}},
        {"the header and padding of a terminal",
         "runtime",
         QStringLiteral("Ref                                  Installation\n"
                        "org.gnome.Platform/aarch64/45        system\n"),
         {"runtime/org.gnome.Platform/aarch64/45@system"}},
        {"nothing installed", "runtime", QString(), {}},
        {"warnings, other installations and a repeated row",
         "runtime",
         QStringLiteral("Warning: Could not find installation extra\n"
                        "org.gnome.Platform/x86_64/44\textra\n"
                        "org.gnome.Platform/x86_64/45\tuser\r\n"
                        "org.gnome.Platform/x86_64/45\tuser\n"),
         {"runtime/org.gnome.Platform/x86_64/45@user"}},
        {"odd columns",
         "runtime",
         QStringLiteral("org.gnome.Platform/x86_64/44\n"
                        "org.gnome.Platform/x86_64/44\tuser\textra\n"
                        "org.gnome.Platform x86_64 44\tuser\n"
                        "user\torg.gnome.Platform/x86_64/44\n"),
         {}},
        {"refs that are options, paths or outside Flatpak's rules",
         "runtime",
         QStringLiteral("--delete-data/x86_64/1\tuser\n"
                        "org.gnome.Platform/x86_64/--all\tuser\n"
                        "org.gnome.Platform/x86_64/.hidden\tuser\n"
                        "org.gnome/x86_64/1\tuser\n"
                        "org.gnome.1Platform/x86_64/1\tuser\n"
                        "org.gnome-x.Platform/x86_64/1\tuser\n"
                        "org.gnome.Platform/x86_64/1/../..\tuser\n"
                        "org.gnome.Platform/x86-64/1\tuser\n"
                        "org..Platform/x86_64/1\tuser\n"),
         {}},
        {"apps with their runtimes",
         "app",
         QStringLiteral("org.gnome.TextEditor/x86_64/stable\tsystem\torg.gnome.Platform/x86_64/45\n"
                        "org.mozilla.firefox/x86_64/stable\tuser\t"
                        "org.freedesktop.Platform/x86_64/23.08\n"
                        "org.example.Broken/x86_64/stable\tuser\n"
                        "org.example.Bad/x86_64/stable\tuser\t-runtime\n"),
         {"app/org.gnome.TextEditor/x86_64/stable@system on org.gnome.Platform/x86_64/45",
          "app/org.mozilla.firefox/x86_64/stable@user on org.freedesktop.Platform/x86_64/23.08"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QList<FlatpakRef> refs = parseFlatpakList(c.output, QString::fromLatin1(c.kind));
        EXPECT_EQ(describe(refs), c.expected);
        // Whatever the reader lets through must also satisfy the validator once the kind is put in
        // front. This ties the two sets of rules together, so loosening one without the other
        // shows up here.
        for (const FlatpakRef &ref : refs)
            EXPECT_TRUE(isValidFlatpakRef(ref.ref())) << ref.ref().toStdString();
    }
}

TEST(FlatpakListing, PinsAndMetadata) {
    // Indentation is removed and the heading is dropped wherever it stands, here between the
    // patterns. Patterns are returned as written, in order, with their wildcards and with or
    // without a kind, because matching them is left to flatpakPinKeeps.
    EXPECT_EQ(
        parseFlatpakPins(QStringLiteral("  runtime/org.gnome.Platform/x86_64/45\n"
                                        "  runtime/org.kde.*\n"
                                        "Pinned patterns:\n"
                                        "  org.example.Sdk\n")),
        (QStringList{QStringLiteral("runtime/org.gnome.Platform/x86_64/45"),
                     QStringLiteral("runtime/org.kde.*"), QStringLiteral("org.example.Sdk")}));
    EXPECT_TRUE(parseFlatpakPins(QString()).isEmpty());
    const struct {
        const char *pattern;
        const char *ref;
        // Parts that a pattern leaves out match anything, so "org.example.Sdk" keeps every
        // architecture and branch. The dot in "org.kde.*" is literal, hence no match for
        // org.kdex.Platform. The last pattern would fit the ref by its first four parts, but a
        // fifth part makes it match nothing.
        bool keeps;
    } pins[] = {
        {"runtime/org.gnome.Platform/x86_64/45", "org.gnome.Platform/x86_64/45", true},
        {"runtime/org.gnome.Platform/x86_64/45", "org.gnome.Platform/x86_64/44", false},
        {"runtime/org.kde.*", "org.kde.Platform/x86_64/5.15", true},
        {"runtime/org.kde.*", "org.kdex.Platform/x86_64/5.15", false},
        {"org.example.Sdk", "org.example.Sdk/aarch64/1", true},
        {"app/org.example.Sdk", "org.example.Sdk/aarch64/1", false},
        {"runtime/*/*/1/extra", "org.example.Sdk/aarch64/1", false},
    };
    for (const auto &pin : pins)
        EXPECT_EQ(flatpakPinKeeps(QString::fromLatin1(pin.pattern), runtime(pin.ref)), pin.keeps)
            << pin.pattern << " " << pin.ref;

    // The same key appears in two groups here: the runtime under [Application] counts and the one
    // under [Context] must not. Of the extension groups, the one whose name starts with hyphens is
    // dropped, and the name of the other becomes an extension point.
    const FlatpakMetadata metadata = parseFlatpakMetadata(
        QStringLiteral("[Application]\nname=org.example.App\n"
                       "runtime=org.gnome.Platform/x86_64/45\nsdk=org.gnome.Sdk/x86_64/45\n\n"
                       "[Extension org.example.App.Plugin]\ndirectory=plugins\n\n"
                       "[Extension --evil]\n"
                       "[Context]\nruntime=org.other.Platform/x86_64/1\n"));
    // The SDK is reported next to the runtime because an installed SDK named by an app has to
    // count as in use later on.
    EXPECT_EQ(metadata.runtimes, (QStringList{QStringLiteral("org.gnome.Platform/x86_64/45"),
                                              QStringLiteral("org.gnome.Sdk/x86_64/45")}));
    EXPECT_EQ(metadata.extensionPoints, QStringList{QStringLiteral("org.example.App.Plugin")});
    // A stray control character and a group header that is never closed must produce an empty
    // result, not a failure.
    EXPECT_EQ(parseFlatpakMetadata(QStringLiteral("\x01garbage=\n[")).runtimes, QStringList{});
}

// Follows use from apps to runtimes: directly through the app's runtime, through the SDK in its
// metadata, through extensions whose ID continues the ID of something in use, and through declared
// extension points. Pins are considered per installation. What none of these reaches is returned
// in the order of the input.
TEST(FlatpakListing, UnusedRuntimesAreThoseNothingKeeps) {
    using Installation = FlatpakRef::Installation;
    // Each entry stands for one reason to keep or drop. Gnome Platform 45 is kept and 44 is not,
    // as the branch must match. The GL and Locale extensions are kept by ID prefix, while
    // org.example.Gone.Locale has the same shape but no installed owner. App.Plugin has branch 1
    // although its app is on stable, so an extension's branch may differ from its owner's.
    const QList<FlatpakRef> runtimes{
        runtime("org.gnome.Platform/x86_64/44"),
        runtime("org.gnome.Platform/x86_64/45", Installation::System),
        runtime("org.gnome.Platform.Locale/x86_64/45", Installation::System),
        runtime("org.gnome.Sdk/x86_64/45"),
        runtime("org.gnome.Sdk/x86_64/44"),
        runtime("org.freedesktop.Platform/x86_64/23.08", Installation::System),
        runtime("org.freedesktop.Platform.GL.default/x86_64/23.08", Installation::System),
        runtime("org.gtk.Gtk3theme.Adwaita-dark/x86_64/3.22", Installation::System),
        runtime("org.kde.Platform/x86_64/5.15", Installation::System),
        runtime("org.kde.Platform/x86_64/6.6"),
        runtime("org.example.App.Plugin/x86_64/1"),
        runtime("org.example.Gone.Locale/x86_64/stable"),
    };
    // Both apps are in the user installation, yet the runtimes they name are installed
    // system-wide. Use therefore has to count across installations, unlike pins.
    const QList<FlatpakRef> apps{
        app("org.example.App/x86_64/stable", "org.gnome.Platform/x86_64/45"),
        app("org.example.Other/x86_64/stable", "org.freedesktop.Platform/x86_64/23.08"),
    };
    // Stands in for reading metadata from disk. It gives org.example.App an SDK and the
    // freedesktop runtime an extension point, so the theme is kept just when the metadata of
    // runtimes in use is consulted too, not that of apps alone.
    const auto metadataOf = [](const FlatpakRef &ref) {
        FlatpakMetadata metadata;
        if (ref.id == QLatin1String("org.example.App"))
            metadata.runtimes << QStringLiteral("org.gnome.Sdk/x86_64/45");
        if (ref.id == QLatin1String("org.freedesktop.Platform"))
            metadata.extensionPoints << QStringLiteral("org.gtk.Gtk3theme");
        return metadata;
    };
    // The third argument holds the user installation's pins and the fourth the system's. Platform
    // 6.6 is a user runtime and matches the first pattern through its wildcard architecture, so it
    // stays. Platform 5.15 is a system runtime, so the exact pattern in the user list doesn't
    // protect it.
    const QList<FlatpakRef> unused =
        unusedFlatpakRuntimes(runtimes, apps,
                              {QStringLiteral("runtime/org.kde.Platform/*/6.6"),
                               QStringLiteral("runtime/org.kde.Platform/x86_64/5.15")},
                              {}, metadataOf);
    EXPECT_EQ(describe(unused), (std::vector<std::string>{
                                    "runtime/org.gnome.Platform/x86_64/44@user",
                                    "runtime/org.gnome.Sdk/x86_64/44@user",
                                    "runtime/org.kde.Platform/x86_64/5.15@system",
                                    "runtime/org.example.Gone.Locale/x86_64/stable@user",
                                }))
        << "an older branch, an unused SDK, a runtime pinned only in the other installation "
           "and an extension of a removed app are unused; runtimes, SDKs, extensions and themes "
           "in use and pins are kept";
    // The wildcard has to be given in both lists, since each list covers just its own
    // installation.
    EXPECT_EQ(describe(unusedFlatpakRuntimes(runtimes, apps, {QStringLiteral("*")},
                                             {QStringLiteral("*")}, metadataOf)),
              std::vector<std::string>{})
        << "pinning everything keeps everything";
    // Apps may name runtimes that aren't in the list; with no runtimes given there is nothing to
    // report.
    EXPECT_EQ(unusedFlatpakRuntimes({}, apps, {}, {}, metadataOf).size(), 0);
}

TEST(FlatpakListing, RefSyntax) {
    // Shapes that strict rules could wrongly refuse: an underscore with a digit, a hyphen in the
    // last element of the ID, and branches with hyphens, dots or letters.
    for (const char *ref :
         {"runtime/org.gnome.Platform/x86_64/45", "runtime/org.kde.Platform/aarch64/5.15-23.08",
          "app/org.example.App_2/i386/stable", "runtime/io.github.foo-bar/x86_64/beta.1"})
        EXPECT_TRUE(isValidFlatpakRef(QString::fromLatin1(ref))) << ref;
    // A valid ref has exactly four parts, the first being app or runtime, and an ID of at least
    // three elements. The entry ending in a line break matters for a pattern-based check: a plain
    // $ also matches before a final newline, so such a check needs a strict end anchor.
    for (const char *ref :
         {"", "runtime", "org.gnome.Platform/x86_64/45", "extension/org.gnome.Platform/x86_64/45",
          "runtime/org.gnome.Platform/x86_64", "runtime/org.gnome.Platform/x86_64/45/x",
          "runtime/--user/x86_64/45", "runtime/org.gnome.Platform/x86_64/-45",
          "runtime/org.gnome.Platform/x86_64/4 5", "runtime/org.gnome.Platform/x86_64/..",
          "runtime/org.gnome.Platform//45", "runtime/org.gnome.Platform/x86_64/45\n",
          "runtime/org.gnome/x86_64/45"})
        EXPECT_FALSE(isValidFlatpakRef(QString::fromLatin1(ref))) << ref;
    // The ID has three well-formed elements and fails by length alone: 260 + 4 = 264 characters,
    // above the limit of 255.
    EXPECT_FALSE(isValidFlatpakRef(QStringLiteral("runtime/") + QString(260, QLatin1Char('a')) +
                                   QStringLiteral(".b.c/x86_64/1")));
}

// The Linux catalogue over a fixture Linux home and a fixture system (the
// /var folders it reads), with the tools it runs replaced by fakes that print
// real-world output.
#include "core/clean/Cleaner.h"
#include "core/model/CleanupCategory.h"
#include "core/scan/CategoryDefinitions.h"
#include "core/scan/LinuxLocations.h"
#include "core/scan/LinuxScanners.h"
#include "core/scan/ScanHelpers.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"

#include "ScanTestSupport.h"
#include "support/FakeTool.h"
#include "support/TempHome.h"
#include "support/TrashCli.h"
#include "support/TreeBuilder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <map>

using namespace ScanTestSupport;
using CleanupActions::AdminPermanentDelete;
using CleanupActions::ToolCommand;
using CleanupActions::Trash;

namespace {

// The fixture places this between the user number and the process number of a core dump name, as
// in core.foo.1000.<this>.42.1700000000000000.zst. Both dump names share it, so the user number is
// the difference in them that decides which one is expected.
const QString bootId = QStringLiteral("8f0e4c2b1a9d4e7f8a6b5c4d3e2f1a0b");
// The "@" and the long suffix mark a journal file that has been closed and archived. The fixture
// puts it beside system.journal and system.journal.1, and only this one may be counted, which is
// why the journal test expects "1 archived journal file".
const QString archivedJournal = QStringLiteral(
    "system@0123456789abcdef0123456789abcdef-0000000000000001-0005f1e2d3c4b5a6.journal");

// Crash and trash names carry the user's number rather than a name, so no account has to be looked
// up. An offset of 1 gives a number that is not this user's: with uid 1000, uidText() is "1000"
// and uidText(1) is "1001".
QString uidText(uint offset = 0) {
    return QString::number(::getuid() + offset);
}

// A folder holding a listening Unix socket, as a live server leaves it.
void makeSocket(const QString &path) {
    // The ASSERT macros below return from this helper alone. A failed step is recorded as a test
    // failure, but buildLinuxHome carries on after the call.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // sun_path is a small fixed array, so a deeply nested temporary home can be too long for it.
    // The strict comparison leaves room for the closing zero byte, which the value initialisation
    // of address has already put there.
    ASSERT_LT(static_cast<size_t>(name.size()), sizeof(address.sun_path));
    std::copy(name.begin(), name.end(), address.sun_path);
    // Binding is what creates the socket's entry in the file system. Closing the descriptor
    // afterwards does not remove that entry, so the scan still meets a file of socket type.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    ::close(fd);
}

// Points the locations the scanners read at the two fixture trees, so that a scan does not depend
// on what the machine running the test has in /var. The mount table is not set here; the trash
// test writes its own and sets it afterwards.
LinuxLocations fixtureLocations(const TempHome &home, const QString &system) {
    LinuxLocations l;
    l.home = home.path();
    l.cacheHome = home / QStringLiteral(".cache");
    l.dataHome = home / QStringLiteral(".local/share");
    l.temporaryFolder = home / QStringLiteral("tmp");
    // No test here creates this folder. The test of trusted temporary folders relies on that: it
    // expects one folder or none, which holds only while temporaryFolder is the sole candidate
    // that exists.
    l.sharedTemporaryFolder = system + QStringLiteral("/var/tmp");
    l.crashFolder = system + QStringLiteral("/var/crash");
    l.coredumpFolder = system + QStringLiteral("/var/lib/systemd/coredump");
    l.systemLogFolder = system + QStringLiteral("/var/log");
    l.journalFolder = system + QStringLiteral("/var/log/journal");
    l.aptArchives = system + QStringLiteral("/var/cache/apt/archives");
    l.dnfCache = system + QStringLiteral("/var/cache/dnf");
    l.snapFolder = system + QStringLiteral("/var/lib/snapd/snaps");
    l.flatpakSystemFolder = system + QStringLiteral("/var/lib/flatpak");
    l.pacmanCache = system + QStringLiteral("/var/cache/pacman/pkg");
    l.pacmanDatabase = system + QStringLiteral("/var/lib/pacman/local");
    // This has to be the real user, because the files the fixture makes belong to the process that
    // runs the test and the crash names are built from the same number through uidText().
    l.userId = ::getuid();
    return l;
}

// Installs the fakes and describes a machine with snap, docker, apt and flatpak but neither dnf
// nor pacman. The flatpak fake is a script that answers by its first two arguments and exits with
// 1 for a query it does not know. The output has to agree with the files buildLinuxHome creates,
// since several scanners offer an item only when the tool lists it and its file or folder exists.
SystemTools fakeLinuxTools(FakeTools &fakes) {
    SystemTools tools;
    // Revision 2015 is in use, 1974 is disabled and has a file, and "gone" is disabled but has no
    // file in the snaps folder. Only 1974 may be offered. Its note reads "base,disabled", so the
    // word has to be found within a comma-separated list.
    tools.snap = fakes.addPrinting(
        QStringLiteral("snap"),
        QStringLiteral("Name    Version   Rev    Tracking       Publisher   Notes\n"
                       "core20  20230801  2015   latest/stable  canonical\u2713  base\n"
                       "core20  20230622  1974   latest/stable  canonical\u2713  base,disabled\n"
                       "gone    1.0       7      latest/stable  someone     disabled\n"));
    // The expected sizes come from the last column, not from SIZE: images count as 11.63GB, not
    // 16.43GB. Units are decimal, so 239.1kB becomes 239100 bytes. Local volumes report 2GB as
    // reclaimable, yet no item is expected for them, because they hold data rather than something
    // that can be fetched or built again.
    tools.docker = fakes.addPrinting(
        QStringLiteral("docker"),
        QStringLiteral("TYPE            TOTAL     ACTIVE    SIZE      RECLAIMABLE\n"
                       "Images          5         2         16.43GB   11.63GB (70%)\n"
                       "Containers      2         0         239.1kB   239.1kB (100%)\n"
                       "Local Volumes   1         1         2GB       2GB (100%)\n"
                       "Build Cache     26        0         1.219GB   1.219GB\n"));
    // The fake prints nothing because the scan needs only its presence to offer the apt archives.
    // The main test later checks that it was not run at all.
    tools.aptGet = fakes.addPrinting(QStringLiteral("apt-get"), QString());
    tools.dnf = fakes.missing(QStringLiteral("dnf"));
    tools.pacman = fakes.missing(QStringLiteral("pacman"));
    tools.journalctl = fakes.addPrinting(QStringLiteral("journalctl"), QString());
    tools.pkexec = fakes.missing(QStringLiteral("pkexec"));
    // Two installations: an old GNOME branch and an SDK nobody uses, a KDE
    // runtime whose folder is gone, and what the one app needs.
    tools.flatpak = fakes.add(
        QStringLiteral("flatpak"),
        QStringLiteral(
            "case \"$1 $2\" in\n"
            "'list --runtime') printf '%s\\t%s\\n' org.gnome.Platform/x86_64/44 user "
            "org.gnome.Platform/x86_64/45 system org.gnome.Platform.Locale/x86_64/45 system "
            "org.gnome.Sdk/x86_64/45 user org.kde.Platform/x86_64/5.15 system ;;\n"
            "'list --app') printf 'org.gnome.Maps/x86_64/stable\\tsystem\\t"
            "org.gnome.Platform/x86_64/45\\n' ;;\n"
            "'pin --user'|'pin --system') ;;\n"
            "*) exit 1 ;;\n"
            "esac\n"));
    return tools;
}

// Carries what the builder promises to the test that compares it with the scan. Only items that
// have a path are listed here; those removed by running a tool, such as packages, snaps and Docker
// data, are spelled out in the test itself.
struct Fixture {
    // Expected path items per entry id.
    std::map<QString, QList<CleanupItem>> expected;
    // Paths that may not turn up under any entry. The comparison with the expected items covers
    // only the entries named there, so this list also catches a path that surfaces somewhere else.
    QStringList neverShown;
};

// Creates the files and notes the expected items side by side, so a new cache needs its files
// first and its expect call after them. Each group pairs things to be offered with near misses
// that must stay out. Entries are compared exactly, so an unexpected extra item fails the test
// even when it is not in neverShown.
Fixture buildLinuxHome(const TempHome &home, const QString &system) {
    Fixture f;
    TreeBuilder h(home.path());
    TreeBuilder s(system);
    // The size is measured with duBytes at the moment of the call, so the files must already be in
    // place. Files added to the same folder later would make the expected size too small. The
    // action defaults to the Trash, and system files pass another one.
    const auto expect = [&f](const char *entry, const QString &path, const QString &name,
                             CleanupAction action = Trash{}) {
        f.expected[QString::fromLatin1(entry)].append(
            pathItem(path, name, duBytes(path), std::move(action)));
    };

    h.file(QStringLiteral(".cache/fontconfig/abc-le64.cache-8"), 9000);
    h.file(QStringLiteral(".cache/com.example.app/data"), 30000);
    // Nested folders without a single file free nothing worth offering, so this must not appear as
    // an app cache.
    h.dir(QStringLiteral(".cache/only-empty-folders/a/b"));
    // Only two app caches are expected although .cache also gets thumbnails, mozilla,
    // google-chrome, pip and others below. Those belong to more specific entries, and listing them
    // here as well would offer the same bytes twice.
    expect("app-caches", h.path(QStringLiteral(".cache/fontconfig")), QStringLiteral("fontconfig"));
    expect("app-caches", h.path(QStringLiteral(".cache/com.example.app")),
           QStringLiteral("com.example.app"));
    f.neverShown << h.path(QStringLiteral(".cache/only-empty-folders"));

    h.file(QStringLiteral(".cache/thumbnails/normal/1.png"), 20000);
    h.file(QStringLiteral(".cache/thumbnails/large/2.png"), 40000);
    // This folder holds no file, so thumbnails are expected for the normal and large folders
    // alone.
    h.dir(QStringLiteral(".cache/thumbnails/fail/gnome-thumbnail-factory"));
    expect("thumbnails", h.path(QStringLiteral(".cache/thumbnails/normal")),
           QStringLiteral("normal"));
    expect("thumbnails", h.path(QStringLiteral(".cache/thumbnails/large")),
           QStringLiteral("large"));

    h.file(QStringLiteral(".cache/mozilla/firefox/p1.default-release/cache2/entries/A1"), 50000);
    // Only cache2 is expected from a Firefox profile. This sibling shows that the rest of the
    // profile's cache folder is not offered with it.
    h.file(QStringLiteral(".cache/mozilla/firefox/p1.default-release/startupCache/x"), 1000);
    // The same browser keeps its cache in another place when it is installed as a snap or a
    // Flatpak. Each place gets its own label, so that the user can tell the profiles apart.
    h.file(QStringLiteral("snap/firefox/common/.cache/mozilla/firefox/s.default/cache2/x"), 25000);
    h.file(QStringLiteral(".var/app/org.mozilla.firefox/cache/mozilla/firefox/f.default/cache2/x"),
           15000);
    h.file(QStringLiteral(".cache/google-chrome/Default/Cache/Cache_Data/f_000001"), 60000);
    h.file(QStringLiteral(".cache/google-chrome/Default/Code Cache/js/x"), 12000);
    // A Chrome profile whose cache has folders but no files. It must be left out while the Default
    // profile beside it yields two items, one for each kind of cache.
    h.dir(QStringLiteral(".cache/google-chrome/Profile 1/Cache/Cache_Data"));
    h.file(QStringLiteral(".cache/BraveSoftware/Brave-Browser/Default/Cache/x"), 7000);
    expect("browser-caches",
           h.path(QStringLiteral(".cache/mozilla/firefox/p1.default-release/cache2")),
           QStringLiteral("Firefox — p1.default-release"));
    expect("browser-caches",
           h.path(QStringLiteral("snap/firefox/common/.cache/mozilla/firefox/s.default/cache2")),
           QStringLiteral("Firefox (snap) — s.default"));
    expect("browser-caches",
           h.path(QStringLiteral(
               ".var/app/org.mozilla.firefox/cache/mozilla/firefox/f.default/cache2")),
           QStringLiteral("Firefox (Flatpak) — f.default"));
    expect("browser-caches", h.path(QStringLiteral(".cache/google-chrome/Default/Cache")),
           QStringLiteral("Chrome — Default"));
    expect("browser-caches", h.path(QStringLiteral(".cache/google-chrome/Default/Code Cache")),
           QStringLiteral("Chrome — Default (code cache)"));
    expect("browser-caches",
           h.path(QStringLiteral(".cache/BraveSoftware/Brave-Browser/Default/Cache")),
           QStringLiteral("Brave — Default"));
    f.neverShown << h.path(QStringLiteral(".cache/google-chrome/Profile 1/Cache"));

    h.file(QStringLiteral(".npm/_cacache/index-v5/x"), 30000);
    // A neighbour of the npm cache that must stay: the expected item is .npm/_cacache, not .npm as
    // a whole.
    h.file(QStringLiteral(".npm/_logs/debug.log"), 1000);
    h.file(QStringLiteral(".cache/pip/http-v2/a/b"), 20000);
    // Cargo's cache is offered per registry, so the item is the folder named after the index and
    // not the crate file or the cache folder above it. JetBrains caches work alike, with one item
    // for each product version.
    h.file(QStringLiteral(".cargo/registry/cache/index.crates.io-6f17d22bba15001f/serde.crate"),
           45000);
    h.file(QStringLiteral("go/pkg/mod/cache/download/golang.org/x/text/@v/v0.14.0.zip"), 16000);
    h.file(QStringLiteral(".cache/go-build/00/aa-d"), 8000);
    h.file(QStringLiteral(".gradle/caches/modules-2/files-2.1/x.jar"), 33000);
    h.file(QStringLiteral(".m2/repository/org/example/x.jar"), 22000);
    h.file(QStringLiteral(".cache/JetBrains/IntelliJIdea2024.1/index/x"), 11000);
    // Pairs the path below the home with the name shown to the user. These entries show a path
    // beginning with "~" instead of a bare folder name, since a name such as "download" or
    // "repository" would not say whose cache it is.
    for (const auto &[relative, shown] : std::initializer_list<std::pair<QString, QString>>{
             {QStringLiteral(".npm/_cacache"), QStringLiteral("~/.npm/_cacache")},
             {QStringLiteral(".cache/pip"), QStringLiteral("~/.cache/pip")},
             {QStringLiteral(".cargo/registry/cache/index.crates.io-6f17d22bba15001f"),
              QStringLiteral("~/.cargo/registry/cache/index.crates.io-6f17d22bba15001f")},
             {QStringLiteral("go/pkg/mod/cache/download"),
              QStringLiteral("~/go/pkg/mod/cache/download")},
             {QStringLiteral(".cache/go-build"), QStringLiteral("~/.cache/go-build")},
             {QStringLiteral(".gradle/caches/modules-2"),
              QStringLiteral("~/.gradle/caches/modules-2")},
             {QStringLiteral(".m2/repository"), QStringLiteral("~/.m2/repository")},
             {QStringLiteral(".cache/JetBrains/IntelliJIdea2024.1"),
              QStringLiteral("~/.cache/JetBrains/IntelliJIdea2024.1")}})
        expect("dev-tool-caches", h.path(relative), shown);

    h.file(QStringLiteral(".local/share/xorg/Xorg.0.log.old"), 6000);
    // The log in use differs from the old one only by the missing ".old". It has to stay, because
    // a running X server may still be writing to it.
    h.file(QStringLiteral(".local/share/xorg/Xorg.0.log"), 6000);
    s.file(QStringLiteral("var/log/syslog.1"), 4000);
    s.file(QStringLiteral("var/log/syslog.2.gz"), 3000);
    s.file(QStringLiteral("var/log/apt/history.log.1.gz"), 2000);
    // An active log without a rotation number or a compressed suffix. It is larger than the
    // rotated ones, so it would stand out in the sizes if the scanner took it by mistake.
    s.file(QStringLiteral("var/log/kern.log"), 9000);
    s.file(QStringLiteral("var/log/journal/0123abcd/") + archivedJournal, 80000);
    s.file(QStringLiteral("var/log/journal/0123abcd/system.journal"), 8000);
    // This name ends in ".1" just like a rotated syslog, but it lies in the journal folder. It may
    // be neither an old log nor an archived journal, so it tests both scanners at once.
    s.file(QStringLiteral("var/log/journal/0123abcd/system.journal.1"), 8000);
    expect("logs", h.path(QStringLiteral(".local/share/xorg/Xorg.0.log.old")),
           QStringLiteral("Xorg.0.log.old"));
    // System logs are shown with their full path and need administrator rights to delete, while
    // the Xorg log in the home has a bare name and goes to the Trash. The path is not shortened to
    // "~" even though the fixture system lies inside the fixture home.
    for (const QString &log :
         {QStringLiteral("var/log/syslog.1"), QStringLiteral("var/log/syslog.2.gz"),
          QStringLiteral("var/log/apt/history.log.1.gz")})
        expect("logs", s.path(log), s.path(log), AdminPermanentDelete{});

    s.file(QStringLiteral("var/crash/_usr_bin_foo.") + uidText() + QStringLiteral(".crash"), 14000);
    // A systemd core dump name, whose fields are separated by dots: program, user number, boot,
    // process, time. The owner has to be read from the name here, because the fixture creates both
    // dumps as the same user.
    const QString dump = QStringLiteral("var/lib/systemd/coredump/core.foo.") + uidText() +
                         QLatin1Char('.') + bootId + QStringLiteral(".42.1700000000000000.zst");
    s.file(dump, 70000);
    // The same kind of dump with the next user's number in its name. It is absent from the
    // expected items, so offering another user's dump fails the comparison.
    s.file(QStringLiteral("var/lib/systemd/coredump/core.bar.") + uidText(1) + QLatin1Char('.') +
               bootId + QStringLiteral(".43.1700000000000000.zst"),
           5000);
    expect("crash-reports",
           s.path(QStringLiteral("var/crash/_usr_bin_foo.") + uidText() + QStringLiteral(".crash")),
           QStringLiteral("_usr_bin_foo.") + uidText() + QStringLiteral(".crash"));
    // A dump in the systemd folder is deleted with administrator rights, unlike the report in
    // /var/crash above, which takes the default action and goes to the Trash.
    expect("crash-reports", s.path(dump), lastPathComponent(s.path(dump)), AdminPermanentDelete{});

    ::chmod(QFile::encodeName(h.dir(QStringLiteral("tmp"))).constData(), 0700);
    h.file(QStringLiteral("tmp/scratch.bin"), 5000);
    h.file(QStringLiteral("tmp/build-1234/out.o"), 3000);
    // From here on come names and file types that running programs depend on. The X11 and
    // systemd-private folders are not in neverShown, but they would still fail the exact
    // comparison for temporary files.
    h.file(QStringLiteral("tmp/runtime-root/x"), 100);
    h.file(QStringLiteral("tmp/.X11-unix/X0"), 100);
    h.file(QStringLiteral("tmp/systemd-private-abc-colord.service-xyz/tmp/x"), 100);
    h.file(QStringLiteral("tmp/live-server/state"), 100);
    // The folder also holds an ordinary file, so it is not empty. It is the socket inside that
    // must keep the whole folder from being offered, as deleting it would cut clients off from
    // their server.
    makeSocket(h.path(QStringLiteral("tmp/live-server/server.sock")));
    makeSocket(h.path(QStringLiteral("tmp/bare.sock")));
    ::mkfifo(QFile::encodeName(h.path(QStringLiteral("tmp/pipe"))).constData(), 0600);
    // Like the empty cache folder above, a tree of folders with no file in it is not worth an
    // item.
    h.dir(QStringLiteral("tmp/only-empty/a"));
    expect("temp-files", h.path(QStringLiteral("tmp/scratch.bin")), QStringLiteral("scratch.bin"));
    expect("temp-files", h.path(QStringLiteral("tmp/build-1234")), QStringLiteral("build-1234"));
    f.neverShown << h.path(QStringLiteral("tmp/runtime-root")) << h.path(QStringLiteral("tmp/pipe"))
                 << h.path(QStringLiteral("tmp/live-server"))
                 << h.path(QStringLiteral("tmp/bare.sock"))
                 << h.path(QStringLiteral("tmp/only-empty"));

    s.file(QStringLiteral("var/cache/apt/archives/firefox-esr_115.6_amd64.deb"), 35000);
    // An interrupted download counts as a package too: the test expects "2 downloaded packages
    // (apt)" and a size that adds this file to the complete one. The lock file next to it is in
    // neither the count nor the size.
    s.file(QStringLiteral("var/cache/apt/archives/partial/libc6_2.36_amd64.deb"), 10000);
    s.file(QStringLiteral("var/cache/apt/archives/lock"), 0);
    s.file(QStringLiteral("var/lib/snapd/snaps/core20_1974.snap"), 64000);
    // The revision in use has a file of the same length as the disabled one. Only the tool's list
    // tells them apart, so picking by size or by presence on disk would be wrong.
    s.file(QStringLiteral("var/lib/snapd/snaps/core20_2015.snap"), 64000);

    // The user's own installation holds two runtimes that no app needs. Their data sits in a
    // folder named after a commit, and the size expected later is that of the whole branch folder,
    // such as org.gnome.Platform/x86_64/44.
    h.file(QStringLiteral(".local/share/flatpak/runtime/org.gnome.Platform/x86_64/44/0a1b/files/"
                          "lib/libgtk-4.so"),
           90000);
    h.symlink(QStringLiteral(".local/share/flatpak/runtime/org.gnome.Platform/x86_64/44/active"),
              QStringLiteral("0a1b"));
    h.file(QStringLiteral(".local/share/flatpak/runtime/org.gnome.Sdk/x86_64/45/2c3d/files/bin/cc"),
           70000);
    // These exist on disk but must be kept. Maps runs on Platform 45, and the Locale runtime is an
    // extension of it. The flatpak fake also lists a KDE runtime in the system installation, which
    // deliberately gets no folder here.
    for (const char *kept : {"org.gnome.Platform/x86_64/45", "org.gnome.Platform.Locale/x86_64/45"})
        s.file(QStringLiteral("var/lib/flatpak/runtime/") + QString::fromLatin1(kept) +
                   QStringLiteral("/active/files/data"),
               50000);
    s.file(QStringLiteral("var/lib/flatpak/app/org.gnome.Maps/x86_64/stable/active/metadata"), 0);
    return f;
}

// Makes two lists comparable whatever their order. The fixture lists its items in the order they
// are built, while a scan returns them by size, and inSizeOrder checks that order separately.
std::vector<std::string> sortedDescriptions(const QList<CleanupItem> &items) {
    std::vector<std::string> lines = describe(items);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Largest first. Equal neighbours are accepted because the comparison is strict: 9, 5, 5 passes
// and 5, 9 fails. An empty list passes as well.
bool inSizeOrder(const QList<CleanupItem> &items) {
    return std::is_sorted(
        items.cbegin(), items.cend(),
        [](const CleanupItem &a, const CleanupItem &b) { return a.sizeBytes > b.sizeBytes; });
}

// The result points into the catalogue, so the catalogue must outlive it; callers keep it in a
// named variable for that reason. An unknown id gives null, and the tests use the result directly,
// so they may ask only for ids they know are there.
const CleanupCategory *byId(const std::vector<std::unique_ptr<CleanupCategory>> &catalogue,
                            const QString &id) {
    for (const auto &category : catalogue) {
        if (category->id() == id)
            return category.get();
    }
    return nullptr;
}

// GoogleTest builds a new object of this class for each test, so the fake tools, the home and the
// system tree are not shared between tests. The constructor body runs once those members are
// ready.
class LinuxCatalogue : public ::testing::Test {
protected:
    LinuxCatalogue() { Platform::setCurrent(nullptr); }

    FakeTools fakes;
    TempHome home;
    // Members are initialised in the order they are declared, so this has to stay below home,
    // whose path it uses. The system tree is therefore a folder inside the fixture home.
    QString system = TreeBuilder(home.path()).dir(QStringLiteral("system"));
};

} // namespace

// Fixes the order of the entries as well as their content, since row i is compared with entry i. A
// new entry has to be added to the table at the position where it appears in the catalogue.
TEST_F(LinuxCatalogue, EntriesTiersAndTheirTexts) {
    const auto catalogue = CategoryDefinitions::all();
    const struct {
        const char *id;
        const char *name;
        const char *icon;
        RiskTier tier;
    } expected[] = {
        {"app-caches", "App Caches", "internaldrive", RiskTier::Safe},
        {"thumbnails", "Thumbnails", "photo.stack", RiskTier::Safe},
        {"browser-caches", "Browser Caches", "globe", RiskTier::Safe},
        {"dev-tool-caches", "Developer Tool Caches", "hammer", RiskTier::Safe},
        {"logs", "Old Logs", "doc.text", RiskTier::Safe},
        {"crash-reports", "Crash Reports", "exclamationmark.triangle", RiskTier::Safe},
        {"temp-files", "Temporary Files", "clock.arrow.circlepath", RiskTier::Safe},
        {"trash-folders", "Items Already in Your Trash", "trash", RiskTier::Safe},
        {"package-cache", "Package Cache", "shippingbox", RiskTier::Safe},
        {"system-journal", "Archived System Journal", "lock.shield", RiskTier::Caution},
        {"snap-revisions", "Old Snap Revisions", "clock.arrow.2.circlepath", RiskTier::Caution},
        {"flatpak-runtimes", "Unused Flatpak Runtimes", "wrench.and.screwdriver",
         RiskTier::Caution},
        {"docker-data", "Docker Data", "cube.box", RiskTier::Advanced},
    };
    // This has to be an ASSERT: the loop runs over the catalogue and indexes the table with the
    // same number, so a longer catalogue would read past the end of the table.
    ASSERT_EQ(catalogue.size(), std::size(expected));
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const CleanupCategory &category = *catalogue[i];
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(category.id(), QString::fromLatin1(expected[i].id));
        EXPECT_EQ(category.name(), QString::fromUtf8(expected[i].name));
        EXPECT_EQ(category.icon(), QString::fromLatin1(expected[i].icon));
        EXPECT_EQ(category.tier(), expected[i].tier);
        for (const QString &text : {category.shortDescription(), category.whatItIs(),
                                    category.whyThisTier(), category.ifYouDeleteIt()}) {
            EXPECT_FALSE(text.isEmpty());
            // The Mac's own places and tools have no meaning here.
            for (const char *word : {"Mac", "Finder", "macOS", "Library", "Xcode", "TMPDIR"})
                EXPECT_FALSE(text.contains(QString::fromLatin1(word)))
                    << word << " in: " << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral(" - "))) << "a dash in place of an em dash";
        }
    }
    EXPECT_EQ(byId(catalogue, QStringLiteral("browser-caches"))->manualInstructions(),
              QStringLiteral("Close your browsers before cleaning their caches."));
}

TEST_F(LinuxCatalogue, EveryEntryFindsItsItemsWithDuSizes) {
    // The object needs a name so that it lives to the end of the test. The scans run much later
    // than this line and must still find the fakes.
    ScopedTools scoped(fakeLinuxTools(fakes));
    const Fixture f = buildLinuxHome(home, system);
    // The file stays open for writing until the test ends, because the scan has to meet it while
    // it is in use. It is created after the fixture recorded its expectations, so it is in none of
    // the expected lists.
    QFile open(TreeBuilder(home.path()).file(QStringLiteral("tmp/being-written.part"), 4000));
    ASSERT_TRUE(open.open(QIODevice::Append));
    const auto catalogue = CategoryDefinitions::forLinux(fixtureLocations(home, system));

    std::map<QString, QList<CleanupItem>> found;
    for (const auto &category : catalogue) {
        // The first pair of parentheses fetches the entry's scan function and the second runs it.
        // Results are kept by id, so each entry is scanned once and the call counts checked
        // further down stay exact.
        found[category->id()] = category->scan()();
        EXPECT_TRUE(inSizeOrder(found[category->id()])) << category->id().toStdString();
    }
    for (const auto &[id, items] : f.expected) {
        // If an expected entry were missing from the catalogue, found[id] would yield an empty
        // list, and the comparison below would report the missing items instead of crashing.
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(sortedDescriptions(found[id]), sortedDescriptions(items));
    }
    for (const auto &[id, items] : found) {
        for (const CleanupItem &item : items) {
            // Items removed by a tool carry no path, so the optional has to be tested before it is
            // read. In the next check an absent path simply compares as different from a file
            // name.
            EXPECT_FALSE(item.path && f.neverShown.contains(*item.path)) << describe(item);
            EXPECT_NE(item.path, open.fileName()) << "a file being written is left alone";
        }
    }

    // Builds the expected form of an item that is removed by running a command. It has no path,
    // which leaves the id, the name, the size and the command's arguments to tell such items
    // apart.
    const auto tool = [](const char *id, const QString &name, qint64 size, ToolCommand command) {
        return CleanupItem{QString::fromLatin1(id), name, std::nullopt, size, command, true};
    };
    const QString s = system;
    // One file is counted and only its size appears, although the same folder holds two more
    // journal files of 8000 bytes each.
    EXPECT_EQ(describe(found[QStringLiteral("system-journal")]),
              describe(QList<CleanupItem>{
                  tool("journal-archived", QStringLiteral("1 archived journal file"),
                       duBytes(s + QStringLiteral("/var/log/journal/0123abcd/") + archivedJournal),
                       {ToolCommand::Command::VacuumJournal, {}, {}})}));
    EXPECT_EQ(
        describe(found[QStringLiteral("package-cache")]),
        describe(QList<CleanupItem>{tool(
            "apt-archives", QStringLiteral("2 downloaded packages (apt)"),
            duBytes(s + QStringLiteral("/var/cache/apt/archives/firefox-esr_115.6_amd64.deb")) +
                duBytes(s + QStringLiteral("/var/cache/apt/archives/partial/"
                                           "libc6_2.36_amd64.deb")),
            {ToolCommand::Command::CleanAptCache, {}, {}})}));
    EXPECT_EQ(describe(found[QStringLiteral("snap-revisions")]),
              describe(QList<CleanupItem>{
                  tool("snap:core20:1974", QStringLiteral("core20 — revision 1974"),
                       duBytes(s + QStringLiteral("/var/lib/snapd/snaps/core20_1974.snap")),
                       {ToolCommand::Command::RemoveSnapRevision, QStringLiteral("core20"),
                        QStringLiteral("1974")})}))
        << "a disabled revision without its file is not offered";
    const QString userFlatpak = home / QStringLiteral(".local/share/flatpak/runtime/");
    // Unlike the path items, these are compared without sorting, so the order is part of the
    // expectation: the Platform runtime with its 90000-byte file comes before the Sdk with 70000.
    // The label "just for you" marks the user installation, and the command has to match it.
    EXPECT_EQ(describe(found[QStringLiteral("flatpak-runtimes")]),
              describe(QList<CleanupItem>{
                  tool("flatpak:user:runtime/org.gnome.Platform/x86_64/44",
                       QStringLiteral("org.gnome.Platform — 44 (x86_64, just for you)"),
                       duBytes(userFlatpak + QStringLiteral("org.gnome.Platform/x86_64/44")),
                       {ToolCommand::Command::RemoveUserFlatpakRuntime,
                        QStringLiteral("runtime/org.gnome.Platform/x86_64/44"),
                        {}}),
                  tool("flatpak:user:runtime/org.gnome.Sdk/x86_64/45",
                       QStringLiteral("org.gnome.Sdk — 45 (x86_64, just for you)"),
                       duBytes(userFlatpak + QStringLiteral("org.gnome.Sdk/x86_64/45")),
                       {ToolCommand::Command::RemoveUserFlatpakRuntime,
                        QStringLiteral("runtime/org.gnome.Sdk/x86_64/45"),
                        {}})}))
        << "an app's runtime and its extensions are kept; a runtime without its folder is not "
           "offered";
    // Again in size order, which differs from the order of the tool's table: there containers come
    // before the build cache, but 1219000000 bytes outrank 239100.
    EXPECT_EQ(describe(found[QStringLiteral("docker-data")]),
              describe(QList<CleanupItem>{
                  tool("docker-images", QStringLiteral("Images no container uses"), 11630000000,
                       {ToolCommand::Command::PruneDockerImages, {}, {}}),
                  tool("docker-build-cache", QStringLiteral("Build cache"), 1219000000,
                       {ToolCommand::Command::PruneDockerBuildCache, {}, {}}),
                  tool("docker-containers", QStringLiteral("Stopped containers"), 239100,
                       {ToolCommand::Command::PruneDockerContainers, {}, {}})}));
    // The list of calls must match exactly, so a second run would fail as well. Without "--all",
    // snap leaves out the disabled revisions this entry is about. The extra parentheses keep the
    // preprocessor from splitting the macro argument at the comma.
    EXPECT_EQ(fakes.calls(QStringLiteral("snap")),
              QList<QStringList>{(QStringList{QStringLiteral("list"), QStringLiteral("--all")})});
    EXPECT_EQ(fakes.calls(QStringLiteral("docker")),
              QList<QStringList>{(QStringList{QStringLiteral("system"), QStringLiteral("df")})});
    EXPECT_TRUE(fakes.calls(QStringLiteral("apt-get")).isEmpty()) << "the scan only reads";
    // The number and order of the flatpak queries are left open, since several are needed to learn
    // which runtimes are used or pinned. Only the subcommand matters: anything but list or pin
    // could change the installation.
    for (const QStringList &call : fakes.calls(QStringLiteral("flatpak")))
        EXPECT_TRUE(call.value(0) == QLatin1String("list") || call.value(0) == QLatin1String("pin"))
            << "the scan only reads: " << call.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(fakes.calls(QStringLiteral("journalctl")).isEmpty()) << "the scan only reads";
}

// Ties scanning to deleting: what an entry offers must also pass the rules the cleaner applies
// with that entry's roots. Otherwise the user would see an item whose removal is then refused.
TEST_F(LinuxCatalogue, EveryShownItemIsRemovableUnderItsEntryRoots) {
    ScopedTools scoped(fakeLinuxTools(fakes));
    buildLinuxHome(home, system);
    TreeBuilder h(home.path());
    // Links that lead out of every root are never offered.
    h.symlink(QStringLiteral(".cache/link-out"), h.dir(QStringLiteral("Documents/secret")));
    h.symlink(QStringLiteral("tmp/link-out"), h.path(QStringLiteral("Documents")));
    // This link poses as a Firefox profile, and the file made next gives it a cache2 folder to
    // find. Its path does not contain "link-out", so it is the check against the entry's roots
    // that would catch it, as the link leads into Documents.
    h.symlink(QStringLiteral(".cache/mozilla/firefox/linked"), h.path(QStringLiteral("Documents")));
    h.file(QStringLiteral("Documents/cache2/x"), 9000);
    const auto catalogue = CategoryDefinitions::forLinux(fixtureLocations(home, system));
    int shown = 0;
    for (const auto &category : catalogue) {
        for (const CleanupItem &item : category->scan()()) {
            SCOPED_TRACE(category->id().toStdString());
            EXPECT_FALSE(item.path && item.path->contains(QStringLiteral("link-out")));
            EXPECT_TRUE(cleanerRulesAdmit(item, category->allowedRoots()));
            ++shown;
        }
    }
    // Guards against a loop that passes because it had nothing to check. The fixture sets up 34
    // items, 26 with a path and 8 removed by a tool, so the limit leaves a little room for
    // changes.
    EXPECT_GE(shown, 30);
}

// All three package caches are filled before the cases run, so the files are the same in each pass
// and only the presence of the tool can change the result.
TEST_F(LinuxCatalogue, OnlyThePackageManagersPresentAreOffered) {
    TreeBuilder s(system);
    s.file(QStringLiteral("var/cache/apt/archives/vim_9.0_amd64.deb"), 20000);
    s.file(QStringLiteral("var/cache/dnf/fedora-abc/packages/vim-9.0.rpm"), 30000);
    // Pacman's item covers versions other than the installed one. The local database below records
    // vim-9.1.0-2, so 9.0.1-1 is the old package and the 9.1.0-2 files have to stay.
    const QString old =
        s.file(QStringLiteral("var/cache/pacman/pkg/vim-9.0.1-1-x86_64.pkg.tar.zst"), 40000);
    // A signature belongs to its package: its bytes are added to the size, but the name still says
    // "1 downloaded package".
    const QString oldSignature =
        s.file(QStringLiteral("var/cache/pacman/pkg/vim-9.0.1-1-x86_64.pkg.tar.zst.sig"), 500);
    s.file(QStringLiteral("var/cache/pacman/pkg/vim-9.1.0-2-x86_64.pkg.tar.zst"), 45000);
    s.file(QStringLiteral("var/cache/pacman/pkg/vim-9.1.0-2-x86_64.pkg.tar.zst.sig"), 500);
    s.file(QStringLiteral("var/cache/pacman/pkg/notes.txt"), 9000);
    s.file(QStringLiteral("var/lib/pacman/local/vim-9.1.0-2/desc"), 100);
    const LinuxLocations l = fixtureLocations(home, system);
    const struct {
        const char *present;
        std::vector<std::string> ids;
    } cases[] = {
        {"apt-get", {"apt-archives"}},
        {"dnf", {"dnf-packages"}},
        {"pacman", {"pacman-packages"}},
        {"", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.present);
        SystemTools tools;
        const QString present = QString::fromLatin1(c.present);
        // The pairs hold pointers into tools, so the assignment in the loop body fills in the very
        // fields the scan will use. One name at most matches, and the other tools are set up as
        // missing.
        for (const auto &[tool, name] : {std::pair{&tools.aptGet, QStringLiteral("apt-get")},
                                         std::pair{&tools.dnf, QStringLiteral("dnf")},
                                         std::pair{&tools.pacman, QStringLiteral("pacman")}})
            *tool = name == present ? fakes.addPrinting(name, QString()) : fakes.missing(name);
        // Created inside the loop, after the fields are set, so that each pass has its own tools
        // and they are dropped before the next pass begins.
        ScopedTools scoped(tools);
        const QList<CleanupItem> items = LinuxScanners::packageCache(l);
        std::vector<std::string> ids;
        for (const CleanupItem &item : items)
            ids.push_back(item.id.toStdString());
        EXPECT_EQ(ids, c.ids);
        if (present == QLatin1String("pacman")) {
            EXPECT_EQ(describe(items),
                      describe(QList<CleanupItem>{
                          {QStringLiteral("pacman-packages"),
                           QStringLiteral("1 downloaded package (pacman)"), std::nullopt,
                           duBytes(old) + duBytes(oldSignature),
                           ToolCommand{ToolCommand::Command::CleanPacmanCache, {}, {}}, true}}))
                << "the installed version and files that are not packages stay";
        }
    }
}

// Covers tools that are installed but have nothing to report, next to folders that exist but are
// empty. Neither may produce an item of size zero or pass an error on to the user.
TEST_F(LinuxCatalogue, AnEmptyHomeShowsNothing) {
    SystemTools tools;
    // With no snaps installed, the tool prints a sentence instead of a table. The words in it must
    // not be read as the columns of a snap.
    tools.snap =
        fakes.addPrinting(QStringLiteral("snap"), QStringLiteral("No snaps are installed yet.\n"));
    // Docker is installed here, but the user has no access to its service, so there is an error
    // text and no table. The entry has to come back empty.
    tools.docker = fakes.addPrinting(QStringLiteral("docker"), QString(), 1,
                                     QStringLiteral("permission denied while trying to connect "
                                                    "to the Docker daemon socket\n"));
    tools.aptGet = fakes.addPrinting(QStringLiteral("apt-get"), QString());
    tools.dnf = fakes.missing(QStringLiteral("dnf"));
    tools.pacman = fakes.missing(QStringLiteral("pacman"));
    tools.flatpak = fakes.addPrinting(QStringLiteral("flatpak"), QString());
    ScopedTools scoped(tools);
    TreeBuilder h(home.path());
    // Folders that exist on a fresh desktop, with nothing in them.
    for (const char *folder :
         {".cache/thumbnails/normal", ".cache/mozilla/firefox/p.default",
          ".local/share/Trash/files", ".local/share/Trash/info", "tmp", ".npm/_cacache"})
        h.dir(QString::fromLatin1(folder));
    TreeBuilder(system).dir(QStringLiteral("var/cache/apt/archives/partial"));
    TreeBuilder(system).dir(QStringLiteral("var/log/journal/0123abcd"));
    for (const auto &category : CategoryDefinitions::forLinux(fixtureLocations(home, system)))
        EXPECT_EQ(describe(category->scan()()), std::vector<std::string>{})
            << category->id().toStdString();
    // Exactly one call is expected, so skipping flatpak altogether would fail too. The empty
    // answer to the first query has to end the scan.
    EXPECT_EQ(fakes.calls(QStringLiteral("flatpak")).size(), 1)
        << "with no runtime installed, flatpak is asked nothing more";
}

// The temporary folder can be set to any path by the environment, and its contents are offered for
// removal. The test therefore tries places where that would be harmful and checks both the list of
// trusted folders and the roots the cleaner would accept.
TEST_F(LinuxCatalogue, TheTemporaryFolderIsTrustedOnlyWhenItIsOne) {
    TreeBuilder h(home.path());
    h.dir(QStringLiteral("Documents"));
    h.dir(QStringLiteral("Projects/app"));
    const QString sticky = h.dir(QStringLiteral("shared-tmp"));
    // The mode is set explicitly because the one given when a folder is created is reduced by the
    // process's umask. The leading 1 is the sticky bit, which lets users delete only their own
    // entries in a folder that all may write to.
    ASSERT_EQ(::chmod(QFile::encodeName(sticky).constData(), 01777), 0);
    const QString open = h.dir(QStringLiteral("open-tmp"));
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    h.dir(QStringLiteral("tmp"));
    const QString parent = QFileInfo(home.path()).path();
    // Some rows name the same place in different ways: the home also appears with a trailing
    // separator and through a link, so comparing plain text would not be enough. The rows that
    // call h.dir, h.file or h.symlink create their entry while the table is being built, before
    // the first case runs.
    const struct {
        const char *what;
        QString folder;
        bool trusted;
    } cases[] = {
        {"a temporary folder of the user's own", h.path(QStringLiteral("tmp")), true},
        {"a shared sticky folder", sticky, true},
        {"the home", home.path(), false},
        {"the home written with a trailing separator", home.path() + QLatin1Char('/'), false},
        {"the folder holding the home", parent, false},
        {"the root", QStringLiteral("/"), false},
        {"the documents", h.path(QStringLiteral("Documents")), false},
        {"a folder inside the documents", h.dir(QStringLiteral("Documents/tmp")), false},
        {"the user's keys", h.dir(QStringLiteral(".ssh")), false},
        {"a project", h.path(QStringLiteral("Projects/app")), false},
        {"a folder everyone may write to without the sticky bit", open, false},
        {"a folder that does not exist", h.path(QStringLiteral("nowhere/tmp")), false},
        {"a file", h.file(QStringLiteral("tmpfile"), 10), false},
        {"a link to the home", h.symlink(QStringLiteral("tmp-link"), home.path()), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LinuxLocations l = fixtureLocations(home, system);
        l.temporaryFolder = c.folder;
        const QStringList trusted = LinuxScanners::trustedTemporaryFolders(l);
        // One or none is expected because the shared temporary folder does not exist in the
        // fixture system and so adds nothing to the list.
        EXPECT_EQ(trusted.size(), c.trusted ? 1 : 0)
            << trusted.join(QLatin1Char(' ')).toStdString();
        const auto catalogue = CategoryDefinitions::forLinux(l);
        // The cleaner's roots must be the very same list, so that a folder refused for scanning
        // cannot be deleted from either.
        EXPECT_EQ(byId(catalogue, QStringLiteral("temp-files"))->allowedRoots(), trusted);
    }
}

TEST_F(LinuxCatalogue, OtherUsersTemporaryEntriesAreNeverOffered) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    TreeBuilder h(home.path());
    ::chmod(QFile::encodeName(h.dir(QStringLiteral("tmp"))).constData(), 0700);
    const QString theirs = h.file(QStringLiteral("tmp/theirs.txt"), 5000);
    // Both files have the same size and lie in the same private folder, so the owner is the only
    // thing that can separate them.
    const QString mine = h.file(QStringLiteral("tmp/mine.txt"), 5000);
    ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 65534, 65534), 0);
    const QList<CleanupItem> items = LinuxScanners::temporaryFiles(fixtureLocations(home, system));
    // The size is asserted first because the next line reads items[0], which is valid only when
    // the list is not empty.
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].path, mine);
}

TEST_F(LinuxCatalogue, TheChoiceFollowsThePlatformKind) {
    SystemTools tools;
    // The prefix is placed before the absolute system paths, so /var/log becomes the fixture's own
    // var/log. It has to be set before LinuxLocations::current() is called, since that is where
    // the paths are put together.
    tools.systemFolderPrefix = system;
    ScopedTools scoped(tools);
    const LinuxLocations l = LinuxLocations::current();
    EXPECT_EQ(l.home, home.path());
    EXPECT_EQ(l.cacheHome, home / QStringLiteral(".cache"));
    EXPECT_EQ(l.systemLogFolder, system + QStringLiteral("/var/log"));
    EXPECT_EQ(l.sharedTemporaryFolder, system + QStringLiteral("/var/tmp"));
    // Nor are the Trash folders of the disks this machine has mounted.
    EXPECT_EQ(l.mountTable, system + QStringLiteral("/proc/self/mounts"));
    EXPECT_EQ(CategoryDefinitions::all().front()->id(), QStringLiteral("app-caches"));
    // Both catalogues can be built on either system, so the Mac one is checked here by its size
    // alone. An entry added to it has to be counted here as well.
    EXPECT_EQ(CategoryDefinitions::forKind(PlatformKind::Mac).size(), 17u);
    EXPECT_EQ(CategoryDefinitions::forKind(PlatformKind::Linux).front()->id(),
              QStringLiteral("app-caches"));
}

// Sets up a trash in the home and four more places on three written mounts: a shared and a private
// trash on one disk, an empty one, and a link posing as one. It then empties only the home trash
// and asks a separate Trash client whether the entry is gone.
TEST_F(LinuxCatalogue, TheTrashEntryListsThisUsersTrashesAndEmptiesThem) {
    TreeBuilder h(home.path());
    const QString uid = uidText();
    const QString homeTrash = h.path(QStringLiteral(".local/share/Trash"));
    h.file(QStringLiteral(".local/share/Trash/files/old-report.pdf"), 16000);
    h.dir(QStringLiteral(".local/share/Trash/info"));
    // The record shares its name with the trashed file, plus ".trashinfo"; that is how a Trash
    // client pairs the two. It is written by hand, and its folder is made first because opening a
    // file does not create missing folders.
    QFile record(h.path(QStringLiteral(".local/share/Trash/info/old-report.pdf.trashinfo")));
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    record.write(
        "[Trash Info]\nPath=" + QFile::encodeName(h.path(QStringLiteral("old-report.pdf"))) +
        "\nDeletionDate=2024-05-01T10:00:00\n");
    // Closing writes out what is still buffered, so that the sizes measured later and the Trash
    // client both see the complete record.
    record.close();
    // Mounted file systems, as a written mount table lists them.
    const QString usb = h.dir(QStringLiteral("media/usb stick"));
    // One disk can hold a user's trash in two forms: a private .Trash-<uid> folder, made here, and
    // a <uid> folder inside a shared .Trash, made next. Both must be found.
    h.file(QStringLiteral("media/usb stick/.Trash-") + uid + QStringLiteral("/files/photo.jpg"),
           9000);
    h.dir(QStringLiteral("media/usb stick/.Trash/") + uid + QStringLiteral("/info"));
    // The shared form counts only when .Trash has the sticky bit, as the Trash specification asks;
    // without it, users could remove one another's folders.
    ASSERT_EQ(::chmod(QFile::encodeName(usb + QStringLiteral("/.Trash")).constData(), 01777), 0);
    h.file(QStringLiteral("media/usb stick/.Trash/") + uid + QStringLiteral("/files/b.txt"), 5000);
    const QString empty = h.dir(QStringLiteral("media/empty"));
    h.dir(QStringLiteral("media/empty/.Trash-") + uid + QStringLiteral("/files"));
    h.dir(QStringLiteral("media/empty/.Trash-") + uid + QStringLiteral("/info"));
    const QString linked = h.dir(QStringLiteral("media/linked"));
    h.file(QStringLiteral("Documents/files/keep.txt"), 5000);
    // Followed, this link would look like a trash with one file, because Documents contains a
    // folder called files. Emptying it would delete the user's documents, so the link itself must
    // rule it out.
    h.symlink(QStringLiteral("media/linked/.Trash-") + uid, h.path(QStringLiteral("Documents")));
    const QString table = h.file(QStringLiteral("mounts"), 0);
    QFile mounts(table);
    ASSERT_TRUE(mounts.open(QIODevice::WriteOnly));
    QString escapedUsb = usb;
    // Spaces separate the fields of a mount table, so the kernel writes a space within a path as
    // the octal escape \040. "usb stick" becomes "usb\040stick", and the scanner has to turn it
    // back to find the folder.
    escapedUsb.replace(QLatin1Char(' '), QStringLiteral("\\040"));
    mounts.write((QStringLiteral("/dev/sdb1 ") + escapedUsb + QStringLiteral(" vfat rw 0 0\n") +
                  QStringLiteral("/dev/sdc1 ") + empty + QStringLiteral(" ext4 rw 0 0\n") +
                  QStringLiteral("/dev/sdd1 ") + linked + QStringLiteral(" ext4 rw 0 0\n"))
                     .toUtf8());
    // The table must be closed before the scan, or its lines could still be in the buffer when the
    // scanner reads the file.
    mounts.close();
    LinuxLocations l = fixtureLocations(home, system);
    l.mountTable = table;

    const QString usbOwn = usb + QStringLiteral("/.Trash-") + uid;
    const QString usbShared = usb + QStringLiteral("/.Trash/") + uid;
    const QList<CleanupItem> found = LinuxScanners::trashFolders(l);
    QStringList shown;
    for (const CleanupItem &item : found)
        shown << item.path.value_or(QString()) + QStringLiteral(" as ") + item.displayName;
    // Calling the scanner directly gives its own order and not one by size: the shared trash with
    // 5000 bytes comes before the private one with 9000. Within a disk the shared form is listed
    // first.
    EXPECT_EQ(shown, (QStringList{homeTrash + QStringLiteral(" as ~/.local/share/Trash"),
                                  usbShared + QStringLiteral(" as ~/media/usb stick/.Trash/") + uid,
                                  usbOwn + QStringLiteral(" as ~/media/usb stick/.Trash-") + uid}))
        << shown.join(QLatin1Char('\n')).toStdString()
        << "the home first; an empty trash and a link in a trash's place never";

    // Emptying the home trash leaves nothing a Trash client would list.
    ASSERT_TRUE(TrashCli::list().contains("old-report.pdf"));
    ASSERT_FALSE(found.isEmpty());
    // The size covers the trashed file and its record but not the files and info folders
    // themselves.
    EXPECT_EQ(found[0].sizeBytes,
              duBytes(homeTrash + QStringLiteral("/files/old-report.pdf")) +
                  duBytes(homeTrash + QStringLiteral("/info/old-report.pdf.trashinfo")))
        << "what emptying frees";
    // The trash folder is passed both as the item and as the only allowed root, so the cleaner has
    // to accept an item that is the root itself.
    const CleanupResult result = Cleaner::perform(found[0], QStringLiteral("Trash"), {homeTrash});
    EXPECT_TRUE(result.success) << result.errorMessage.value_or(QString()).toStdString();
    // The same client listed this entry before the cleaning, so its absence now shows that
    // emptying removed it and not that the client had overlooked it.
    EXPECT_FALSE(TrashCli::list().contains("old-report.pdf"));
    // The file that the link on the third disk leads to must have survived.
    EXPECT_TRUE(QFileInfo::exists(h.path(QStringLiteral("Documents/files/keep.txt"))));
}

/*
 * Checks the Mac cleanup catalogue as a whole: its texts, risk tiers, allowed roots, initial state
 * and the scan behind each entry. The tables of expected values and the catalogue are matched by
 * position, so entry N of the program is compared with element N - 1 of each table. Tests that
 * scan first replace the external tools with scripts and fill a temporary home with files and
 * traps, then run the scan functions that the entries carry. The final test joins scanning to
 * cleaning: whatever is offered for removal has to pass the path rules under the roots of its own
 * category.
 */
#include "core/model/CleanupCategory.h"
#include "core/scan/CategoryDefinitions.h"
#include "core/scan/ScanHelpers.h"
#include "platform/FileSystem.h"
#include "platform/MacPlatform.h"
#include "platform/Platform.h"

#include "ScanTestSupport.h"
#include "support/FakeTool.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <variant>

using namespace ScanTestSupport;

namespace {

// Both overloads end in std::string, so the expected and actual texts have one type and gtest
// prints them readably when they differ.
std::string text(const QString &value) {
    return value.toStdString();
}

// Reads up to the terminating zero. Converting also matters for the comparison itself, since
// comparing two char16_t pointers would compare addresses and not the text.
std::string text(const char16_t *value) {
    return QString::fromUtf16(value).toStdString();
}

// Filled by position in the table below. Seven of the eight fields have the same pointer type, so
// two swapped texts would still compile and only show up as a failing comparison.
struct ExpectedEntry {
    const char16_t *id;
    const char16_t *name;
    const char16_t *icon;
    RiskTier tier;
    const char16_t *shortDescription;
    const char16_t *whatItIs;
    const char16_t *whyThisTier;
    const char16_t *ifYouDeleteIt;
};

// The catalogue's texts as the user must see them. Non-ASCII characters are
// written as escapes on purpose, so that an en dash or a curly quote typed in
// place of the intended character cannot look right here.
const ExpectedEntry expectedEntries[] = {
    {u"user-caches", u"App & User Caches", u"internaldrive", RiskTier::Safe,
     u"Temporary files apps store to speed themselves up.",
     u"Every app on your Mac (browsers, Slack, Spotify, Xcode, etc.) is allowed to stash temporary "
     u"files here to make itself load faster. None of it is anything you created.",
     u"macOS and every app expect this folder to be wiped at any time \u2014 they check for "
     u"missing files and just rebuild them.",
     u"Nothing is lost. A few apps may feel slightly slower the very next time you open them while "
     u"they rebuild their cache, then it's back to normal."},
    {u"sandboxed-caches", u"Sandboxed App Caches", u"shippingbox", RiskTier::Safe,
     u"Same idea as app caches, but for modern 'sandboxed' apps (Mail, Photos, App Store, etc.).",
     u"Newer macOS apps run in their own sandboxed folder under ~/Library/Containers. Each keeps "
     u"its own Caches folder there, separate from the main Caches folder above.",
     u"These are the exact same kind of disposable cache data as regular app caches \u2014 just "
     u"stored in a different location because of how sandboxing works.",
     u"Nothing is lost. Only cache folders are touched \u2014 your Mail messages, Photos library, "
     u"and app data are in separate, untouched folders."},
    {u"user-logs", u"App & System Logs", u"doc.text", RiskTier::Safe,
     u"Text log files apps write for debugging purposes.",
     u"Diagnostic text logs that apps and macOS write as they run, meant to help developers debug "
     u"problems. You almost certainly never open these.",
     u"Logs are write-only diagnostic history. Removing old ones has no effect on how anything "
     u"runs.",
     u"Nothing functional changes. If you're actively debugging a specific issue with Apple or a "
     u"developer, they may ask you not to clear logs until it's resolved."},
    {u"diagnostic-reports", u"Crash & Diagnostic Reports", u"exclamationmark.triangle",
     RiskTier::Safe, u"Saved crash reports from apps that have quit unexpectedly.",
     u"Whenever an app crashes, macOS saves a detailed report about what went wrong. These pile up "
     u"over months or years.",
     u"These are historical records only \u2014 nothing reads them after the fact unless you go "
     u"looking, e.g. to send one to a developer.",
     u"Nothing is lost except the ability to look back at exactly why a past crash happened."},
    {u"temp-files", u"Temporary Files", u"clock.arrow.circlepath", RiskTier::Safe,
     u"Short-lived scratch files apps create while working, then usually forget to delete.",
     u"macOS gives every app a scratch folder (your \"TMPDIR\") for files it only needs for a few "
     u"minutes \u2014 exported PDFs mid-save, install packages being unzipped, and similar.",
     u"By definition these files are meant to be temporary. macOS itself periodically clears old "
     u"ones.",
     u"Nothing is lost. If an app has a file open here right this second, it's simply skipped and "
     u"left alone."},
    {u"dev-tool-caches", u"Developer Tool Caches", u"hammer", RiskTier::Safe,
     u"Package-manager download caches (npm, pip, cargo, Go, Gradle, etc.).",
     u"Command-line developer tools cache downloaded packages here so they don't re-download them "
     u"every time. Only relevant if you write code.",
     u"Every one of these tools re-downloads a package automatically the moment it can't find it "
     u"in cache \u2014 that's their whole design.",
     u"Nothing is lost. Your next build or install may take longer the first time, since packages "
     u"re-download."},
    {u"xcode-derived-data", u"Xcode Derived Data", u"wrench.and.screwdriver", RiskTier::Safe,
     u"Xcode's build cache \u2014 intermediate build files for every project you've opened.",
     u"Every time you build a project in Xcode, it stores compiled object files here to speed up "
     u"the next build. It has nothing to do with your actual source code.",
     u"Xcode fully regenerates this the next time you build. Many developers clear it routinely to "
     u"fix weird build glitches.",
     u"Nothing is lost. Your next build of each project will simply take longer, as a full rebuild "
     u"instead of an incremental one."},
    {u"simulator-caches", u"Xcode Simulator Caches", u"iphone", RiskTier::Safe,
     u"Cache files used by the iOS/watchOS Simulator app.",
     u"The Simulator app (for testing iPhone/iPad apps on your Mac) keeps its own cache folder, "
     u"separate from the simulator devices themselves.",
     u"Purely a speed cache for the Simulator app; it gets rebuilt automatically.",
     u"Nothing is lost. The Simulator may take a little longer to boot a device the next time."},
    {u"trash-folders", u"Items Already in Your Trash", u"trash", RiskTier::Safe,
     u"Files you already deleted, sitting in Trash across your drives.",
     u"Every disk (your main drive, and any external drive you've used) keeps its own Trash. "
     u"Finder only shows you one merged view of all of them.",
     u"You already chose to delete these \u2014 this just finishes the job you started.",
     u"This one is different from the rest: emptying an already-selected Trash folder is permanent "
     u"and immediate, exactly like Finder's \"Empty Trash\". It does not go through Trash again."},
    {u"system-caches-admin", u"System-wide Caches (needs admin password)", u"lock.shield",
     RiskTier::Safe,
     u"The same kind of disposable app caches as above, but the system-wide copy used by all user "
     u"accounts.",
     u"Just like ~/Library/Caches, but the shared, system-wide version at /Library/Caches, owned "
     u"by the system rather than your user account.",
     u"Functionally identical to your personal app caches \u2014 just needs your admin password "
     u"because it's owned by the system, not you.",
     u"Nothing is lost, same as your personal caches. macOS asks for your password, and this is "
     u"deleted immediately and permanently (not moved to Trash) because system-owned files can't "
     u"be trashed."},
    {u"unavailable-simulators", u"Unavailable Simulator Devices", u"iphone.slash",
     RiskTier::Caution,
     u"Leftover data for simulator devices whose iOS/watchOS version no longer exists.",
     u"When Xcode updates and drops support for an old simulator runtime (say, iOS 15), the "
     u"simulator devices you'd created for it become \"unavailable\" but their data sticks around.",
     u"Removed using Apple's own official cleanup command, not raw file deletion \u2014 very safe "
     u"\u2014 but it's still deleting simulator device state, so it's one small step up from a "
     u"pure cache.",
     u"You lose any custom simulator state (installed test apps, simulated data) for those old, "
     u"no-longer-usable devices. You can always create fresh simulator devices at any time."},
    {u"device-support", u"Old iOS/watchOS Device Support Files", u"cable.connector",
     RiskTier::Caution,
     u"Symbol files Xcode downloads so it can debug a physical iPhone/Apple Watch.",
     u"To let you debug your app running on a real device, Xcode downloads a support package "
     u"matching that exact OS version. These pile up as your devices update over the years.",
     u"Fully redownloaded by Xcode automatically \u2014 but only when you next plug in a matching "
     u"device, which requires a network connection at that moment.",
     u"The next time you plug in a device running an OS version you deleted support for, Xcode "
     u"will need to re-download a support package (a few hundred MB) before it can debug on that "
     u"device."},
    {u"tm-snapshots", u"Time Machine Local Snapshots", u"clock.arrow.2.circlepath",
     RiskTier::Caution,
     u"Hourly local backups Time Machine keeps on this Mac's own disk while your backup drive "
     u"isn't connected.",
     u"Time Machine takes local, on-disk snapshots so it can catch up once your real backup drive "
     u"(external disk or Time Capsule) is reconnected. These are not themselves your backup.",
     u"Safe as long as you have a real Time Machine backup drive (or another backup) elsewhere "
     u"\u2014 these local snapshots are a convenience, not your only copy.",
     u"You lose the ability to restore to those specific in-between hourly moments until your "
     u"backup drive reconnects and Time Machine catches up again. Your actual external Time "
     u"Machine backups are untouched. This action cannot be undone (it does not go through "
     u"Trash)."},
    {u"iphone-backups", u"iPhone / iPad Backups", u"iphone.gen3", RiskTier::Caution,
     u"Full local backups of an iPhone or iPad made via Finder/iTunes.",
     u"When you back up your iPhone or iPad to your Mac (instead of iCloud), the entire backup "
     u"\u2014 photos, messages, app data, everything \u2014 is stored here.",
     u"Deleting one only matters if it's a backup you still need. An old backup of a phone you no "
     u"longer own, or one you've since re-backed-up, is safe to remove.",
     u"That backup is gone. If it's your only backup of that device and you needed to restore it "
     u"later, you would not be able to. Check the device name and date shown for each one before "
     u"selecting it."},
    {u"photos-caches", u"Photos App Preview Cache", u"photo.stack", RiskTier::Advanced,
     u"Regeneratable thumbnail/preview cache inside your Photos Library \u2014 NOT your actual "
     u"photos.",
     u"Inside your Photos Library package, macOS keeps a cache of resized preview images so Photos "
     u"scrolls smoothly. Your actual original photos live in a completely separate part of the "
     u"library that this never touches.",
     u"This is the one category where we're reaching inside a library package most people never "
     u"look inside \u2014 so even though only cache folders are targeted, we want you to "
     u"consciously opt in.",
     u"Photos will feel slower and show blurry thumbnails for a while as it regenerates previews. "
     u"If you use \"Optimize Mac Storage\" for iCloud Photos, some previews may need to "
     u"re-download from iCloud, which can take time and use bandwidth. Your original photos are "
     u"never touched."},
    {u"simulator-platform-runtimes", u"Xcode Simulator Platform Runtimes",
     u"externaldrive.badge.exclamationmark", RiskTier::Caution,
     u"Whole virtual disks \u2014 one per OS (iOS/watchOS/tvOS/visionOS) \u2014 that Xcode uses to "
     u"run simulators. Often the single biggest thing in System Data, but not automatically "
     u"\"junk.\"",
     u"To let developers test apps on virtual iPhones, Apple Watches, Apple TVs, and Vision Pros, "
     u"Xcode installs each OS version as its own separate mini disk (visible in Disk Utility). "
     u"Each item below tells you whether it's actually tied to simulator devices you've created, "
     u"so you're not guessing.",
     u"These live in a signed, protected storage area Apple's own tools manage \u2014 a plain file "
     u"delete can't touch them, and even the disk-partition-level tool (diskutil) is refused for "
     u"the same reason. This app removes them the correct way, using Xcode's own \"simctl runtime "
     u"delete\" command, the same mechanism Xcode itself uses. More importantly, unlike everything "
     u"else in this app, these are often genuinely in active use for real development work, not "
     u"disposable cache \u2014 only select a platform you're sure you don't need.",
     u"This is permanent the moment you confirm \u2014 it does not go through the Trash. Xcode has "
     u"to fully redownload that OS version (several GB) the next time you need it, and any "
     u"simulator devices built on it (shown per item above) would need to be re-created. If an "
     u"item says no Xcode was found on this Mac, we can only show it, not remove it \u2014 "
     u"reinstalling Xcode (even temporarily) would let you remove it properly."},
    {u"docker-vms", u"Docker Desktop VM Disk Images", u"cube.box", RiskTier::Advanced,
     u"Docker's entire virtual machine disk \u2014 every image, container, and volume you've "
     u"pulled or built.",
     u"Docker Desktop runs a Linux virtual machine to run containers, and stores its entire "
     u"virtual disk (all downloaded images, containers, and volumes) in one place here.",
     u"This can contain real, hard-to-reproduce work: database volumes, custom-built images, "
     u"container state. It is not just a cache in the usual sense.",
     u"Every Docker image, container, and volume is gone \u2014 as if you'd freshly installed "
     u"Docker. Consider running \"docker system prune\" from Docker Desktop first, which safely "
     u"removes only unused data."},
};

// The allowed roots of every entry, from the home folder H, the temporary
// folder T and the platform's home Trash.
QList<QStringList> expectedRoots(const QString &h, const QString &t, const QString &trash) {
    // The rows follow the catalogue order, because they are compared by index: the temporary
    // folder is row 5 (index 4), and the rows without any root are 13 and 16 (indexes 12 and 15).
    // An entry added in the middle of the catalogue needs its row at the same place here.
    return {
        {h + QStringLiteral("/Library/Caches")},
        {h + QStringLiteral("/Library/Containers")},
        {h + QStringLiteral("/Library/Logs")},
        {h + QStringLiteral("/Library/Logs/DiagnosticReports")},
        {t},
        {h + QStringLiteral("/.npm"), h + QStringLiteral("/.cache"),
         h + QStringLiteral("/.cargo/registry/cache"),
         h + QStringLiteral("/go/pkg/mod/cache/download"), h + QStringLiteral("/.gradle/caches")},
        {h + QStringLiteral("/Library/Developer/Xcode/DerivedData")},
        {h + QStringLiteral("/Library/Developer/CoreSimulator/Caches")},
        {trash, QStringLiteral("/Volumes")},
        {QStringLiteral("/Library/Caches")},
        {h + QStringLiteral("/Library/Developer/CoreSimulator")},
        {h + QStringLiteral("/Library/Developer/Xcode")},
        {},
        {h + QStringLiteral("/Library/Application Support/MobileSync/Backup")},
        {h + QStringLiteral("/Pictures/Photos Library.photoslibrary/resources/caches"),
         h + QStringLiteral("/Pictures/Photos Library.photoslibrary/resources/proxies")},
        {},
        {h + QStringLiteral("/Library/Containers/com.docker.docker/Data/vms")},
    };
}

// Fakes for every tool the catalogue runs: a Time Machine with two
// snapshots, an Xcode whose simulator-control tool reports three usable
// runtimes, and three unavailable devices. The real du measures.
SystemTools fakeSystemTools(FakeTools &fakes) {
    // The script looks at its first two arguments only, so options after "list devices" or
    // "runtime list" do not change the answer, and any other command fails with status 1. Both
    // paths go in through one arg call, which replaces the markers in a single pass; a "%2" inside
    // the first path would therefore be left alone.
    const QString simctl =
        fakes.add(QStringLiteral("simctl"),
                  QStringLiteral("case \"$1 $2\" in\n"
                                 "'list devices') cat '%1';;\n"
                                 "'runtime list') cat '%2';;\n"
                                 "*) exit 1;;\n"
                                 "esac")
                      .arg(fixturePath(QStringLiteral("simctl-list-devices.json")),
                           fixturePath(QStringLiteral("simctl-runtime-list.json"))));
    // Starts from the default tools and replaces three of them; du is not touched.
    SystemTools tools;
    tools.tmutil = fakes.addPrinting(
        QStringLiteral("tmutil"),
        QString::fromUtf8(fixture(QStringLiteral("tmutil-listlocalsnapshots.txt"))));
    // Plays two parts. Asked with --find, it prints the path of the fake simctl above, whatever
    // tool is named after it; called in any other way, it prints the listing of unavailable
    // devices. The simctl script must exist first, since its path is written into this one.
    tools.xcrun = fakes.add(
        QStringLiteral("xcrun"),
        QStringLiteral("if [ \"$1\" = --find ]; then echo '%1'; exit 0; fi\n"
                       "cat '%2'")
            .arg(simctl, fixturePath(QStringLiteral("simctl-list-devices-unavailable.txt"))));
    tools.mdfind = fakes.missing(QStringLiteral("mdfind"));
    return tools;
}

// A home in which every entry finds something, with traps for the
// scanners: links that lead out of their folders, a name that is not valid
// text, files of size 0, .DS_Store files and an unreadable folder.
void buildRichHome(const TempHome &home) {
    // All paths below are relative to the temporary home.
    TreeBuilder h(home.path());
    // The target of the links that lead out. Its recognisable name lets a test find any item whose
    // path leads here.
    const QString outside =
        h.dir(QStringLiteral("outside-of-every-root/"
                             "with-a-name-long-enough-that-a-link-to-it-needs-a-block-of-its-own"));
    h.file(QStringLiteral("outside-of-every-root/precious"), 9000);

    h.file(QStringLiteral("Library/Caches/com.example.browser/Cache.db"), 50000);
    h.file(QStringLiteral("Library/Caches/com.example.music/data"), 9000);
    // A hidden file and, next to it, a file without content: both are entries a listing returns
    // but which differ from ordinary cache folders.
    h.file(QStringLiteral("Library/Caches/.DS_Store"), 6000);
    h.file(QStringLiteral("Library/Caches/empty-file"), 0);
    // The target is spelled about 1200 characters longer than needed so that the link itself takes
    // up disk space. A link that measured 0 could be left out for its size alone, and then it
    // would say nothing about how links are treated.
    h.symlink(QStringLiteral("Library/Caches/link-out"), longSpelling(outside));
    // The counterpart to the link above: this one stays inside the scanned folder and points at a
    // sibling.
    h.symlink(QStringLiteral("Library/Caches/link-in"),
              h.path(QStringLiteral("Library/Caches/com.example.music")));
    // The byte 0xff never occurs in valid UTF-8, so this name cannot be held as text. It is
    // written through the raw helper, as a QString would already have changed it.
    writeRawNamedFile(h.path(QStringLiteral("Library/Caches")), QByteArray("odd\xff", 4), 7000);

    h.file(QStringLiteral("Library/Containers/com.example.mail/Data/Library/Caches/mail.db"),
           30000);
    // Belongs to the same container as the cache above but lies outside its Caches folder.
    h.file(QStringLiteral("Library/Containers/com.example.mail/Data/Documents/keep"), 5000);
    // A container that has no Caches folder at all.
    h.dir(QStringLiteral("Library/Containers/com.example.nocache/Data/Library"));
    h.dir(QStringLiteral("Library/Containers/com.example.linked/Data/Library"));
    // Here the Caches folder itself is the link that leads out, not an entry inside it.
    h.symlink(QStringLiteral("Library/Containers/com.example.linked/Data/Library/Caches"), outside);
    h.file(QStringLiteral("Library/Containers/com.docker.docker/Data/vms/0/data/Docker.raw"),
           70000);

    // DiagnosticReports lies inside Library/Logs, so the roots of entries 3 and 4 are nested. The
    // two lines after it put a folder and a loose file beside it.
    h.file(QStringLiteral("Library/Logs/DiagnosticReports/app-2024-03-05.ips"), 90000);
    h.file(QStringLiteral("Library/Logs/com.example.app/app.log"), 12000);
    h.file(QStringLiteral("Library/Logs/install.log"), 3000);

    // The temporary folder of the test home is its "tmp" folder, so these two are for entry 5.
    h.file(QStringLiteral("tmp/scratch-export.pdf"), 15000);
    h.file(QStringLiteral("tmp/unzip-1234/payload"), 4000);

    // From here on, each of the five roots of the developer tool entry gets at least one file:
    // .npm, .cache, .cargo, go and .gradle.
    h.file(QStringLiteral(".npm/_cacache/index-v5/aa/bb"), 20000);
    h.file(QStringLiteral(".npm/_logs/2024-03-05.log"), 1000);
    h.file(QStringLiteral(".cache/pip/http/wheel"), 25000);
    h.symlink(QStringLiteral(".cache/link-out"), longSpelling(outside));
    h.file(QStringLiteral(".cargo/registry/cache/index.crates.io-6f17d22bba15001f/serde.crate"),
           8000);
    h.file(QStringLiteral("go/pkg/mod/cache/download/golang.org/x/text/@v/v0.14.0.zip"), 11000);
    h.file(QStringLiteral(".gradle/caches/modules-2/files-2.1/lib.jar"), 13000);

    h.file(QStringLiteral("Library/Developer/Xcode/DerivedData/App-abcdef/Build/obj.o"), 40000);
    h.file(QStringLiteral("Library/Developer/CoreSimulator/Caches/dyld/cache"), 17000);
    // iOS and watchOS each have their own support folder, one level below the single root that
    // entry 12 allows.
    h.file(QStringLiteral("Library/Developer/Xcode/iOS DeviceSupport/17.4 (21E219)/Symbols/dyld"),
           33000);
    h.file(QStringLiteral("Library/Developer/Xcode/watchOS DeviceSupport/10.4 (21T216)/Symbols/x"),
           12000);

    const QString backups = QStringLiteral("Library/Application Support/MobileSync/Backup/");
    h.file(backups + QStringLiteral("00008110-000A1B2C3D4E5F60/Manifest.db"), 60000);
    // Written by hand because the description needs real content, while the tree builder is only
    // asked for a size. This backup can be named from its description; "old-backup" below has
    // none.
    QFile info(h.path(backups + QStringLiteral("00008110-000A1B2C3D4E5F60/Info.plist")));
    EXPECT_TRUE(info.open(QIODevice::WriteOnly));
    info.write(fixture(QStringLiteral("backup-info-complete.plist")));
    info.close();
    h.file(backups + QStringLiteral("old-backup/Manifest.db"), 20000);

    h.file(QStringLiteral("Pictures/Photos Library.photoslibrary/resources/caches/compute/a"),
           14000);
    h.file(QStringLiteral("Pictures/Photos Library.photoslibrary/resources/proxies/derivatives/b"),
           22000);
    // Stands for the user's pictures: it is in the same library package as the two cache folders
    // but outside both roots of entry 15.
    h.file(QStringLiteral("Pictures/Photos Library.photoslibrary/originals/0/IMG_0001.HEIC"),
           30000);

    // The same file is placed in both Trash layouts, the freedesktop one with its "files" folder
    // and the Mac one directly in .Trash, so there is content whichever of them the platform names
    // as the home Trash.
    h.file(QStringLiteral(".local/share/Trash/files/old-report.pdf"), 16000);
    h.file(QStringLiteral(".Trash/old-report.pdf"), 16000);
}

} // namespace

// The Mac catalogue, reached the way the program reaches it: through the
// Mac flavour's kind.
class MacCatalogue : public ::testing::Test {
protected:
    // gtest makes a new fixture object for each test and constructs it before the body runs, so
    // the Mac platform is set before a test builds a catalogue or asks for the current platform.
    MacCatalogue() { Platform::setCurrent(std::make_unique<MacPlatform>()); }
    // Takes the Mac platform away again, so that tests outside this fixture do not inherit it.
    ~MacCatalogue() override { Platform::setCurrent(nullptr); }
};

TEST_F(MacCatalogue, SeventeenEntriesWithTheirExactTexts) {
    TempHome home;
    const auto catalogue = CategoryDefinitions::all();
    // Fatal on purpose: the loop indexes both sequences with the same counter and would run past
    // the end of the shorter one.
    ASSERT_EQ(catalogue.size(), std::size(expectedEntries));
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const CleanupCategory &category = *catalogue[i];
        const ExpectedEntry &expected = expectedEntries[i];
        // Adds the entry number to every failure below, counted from 1, so index 4 is reported as
        // "entry 5".
        SCOPED_TRACE("entry " + std::to_string(i + 1));
        EXPECT_EQ(text(category.id()), text(expected.id));
        EXPECT_EQ(text(category.name()), text(expected.name));
        EXPECT_EQ(text(category.icon()), text(expected.icon));
        EXPECT_EQ(category.tier(), expected.tier);
        EXPECT_EQ(text(category.shortDescription()), text(expected.shortDescription));
        EXPECT_EQ(text(category.whatItIs()), text(expected.whatItIs));
        EXPECT_EQ(text(category.whyThisTier()), text(expected.whyThisTier));
        EXPECT_EQ(text(category.ifYouDeleteIt()), text(expected.ifYouDeleteIt));
    }
}

TEST_F(MacCatalogue, TiersFollowTheCatalogueOrder) {
    TempHome home;
    const auto catalogue = CategoryDefinitions::all();
    ASSERT_EQ(catalogue.size(), 17u);
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        // States the tiers as a rule, apart from the table of texts: entries 1 to 10 are Safe, 15
        // and 17 are Advanced, and the rest, 11 to 14 and 16, are Caution. Index 13 is number 14
        // and so Caution; index 14 is number 15 and so Advanced. Moving an entry breaks this test
        // even if the table is moved along with it.
        const RiskTier expected = number <= 10                   ? RiskTier::Safe
                                  : number == 15 || number == 17 ? RiskTier::Advanced
                                                                 : RiskTier::Caution;
        EXPECT_EQ(catalogue[i]->tier(), expected) << "entry " << number;
    }
}

TEST_F(MacCatalogue, RootsAreBuiltFromTheHomeAndTemporaryFolders) {
    // The home has to be in place before the catalogue is built, because entries take their
    // folders from it at that moment.
    TempHome home;
    const Platform &platform = Platform::current();
    const auto catalogue = CategoryDefinitions::all();
    // The temporary folder and the home Trash are asked from the platform, so this test checks
    // that the catalogue uses the platform's answers; the next test fixes what the Trash answer
    // is.
    const QList<QStringList> expected =
        expectedRoots(home.path(), platform.temporaryDirectory(), platform.homeTrashDirectory());
    ASSERT_EQ(catalogue.size(), static_cast<std::size_t>(expected.size()));
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        EXPECT_EQ(catalogue[i]->allowedRoots().join(QLatin1Char('|')).toStdString(),
                  expected[static_cast<qsizetype>(i)].join(QLatin1Char('|')).toStdString())
            << "entry " << i + 1;
    // Needed besides the loop, because an empty list and a list holding one empty string both join
    // to an empty text. Entries 13 and 16 must have no root at all.
    EXPECT_TRUE(catalogue[12]->allowedRoots().isEmpty());
    EXPECT_TRUE(catalogue[15]->allowedRoots().isEmpty());
}

TEST_F(MacCatalogue, OnAMacTheTrashRootIsTheHomeDotTrash) {
    TempHome home;
    const auto catalogue = CategoryDefinitions::all();
    // Index 8 is entry 9, the Trash folders. The "|" is the separator put in by join and not part
    // of a path, so the two roots are .Trash in the home and /Volumes.
    EXPECT_EQ(catalogue[8]->allowedRoots().join(QLatin1Char('|')).toStdString(),
              (home / QStringLiteral(".Trash|/Volumes")).toStdString());
}

TEST_F(MacCatalogue, EveryCallBuildsFreshUntouchedObjectsAndRunsNothing) {
    FakeTools fakes;
    TempHome home;
    SystemTools tools;
    // All four tools are replaced by scripts whose calls can be looked up afterwards. Leaving one
    // real would let it run unnoticed.
    tools.du = fakes.addPrinting(QStringLiteral("du"), QStringLiteral("8\t/x\n"));
    tools.tmutil = fakes.addPrinting(QStringLiteral("tmutil"), QString());
    tools.xcrun = fakes.addPrinting(QStringLiteral("xcrun"), QString());
    tools.mdfind = fakes.addPrinting(QStringLiteral("mdfind"), QString());
    ScopedTools scoped(tools);
    // Gives the first entry something to find, so that the absence of tool calls is not merely due
    // to an empty home.
    TreeBuilder(home.path()).file(QStringLiteral("Library/Caches/x/y"), 100);

    const auto first = CategoryDefinitions::all();
    const auto second = CategoryDefinitions::all();
    // Must come before anything calls a scan: the logs show only what building the catalogue twice
    // has caused.
    for (const QString &tool : {QStringLiteral("du"), QStringLiteral("tmutil"),
                                QStringLiteral("xcrun"), QStringLiteral("mdfind")})
        EXPECT_TRUE(fakes.calls(tool).isEmpty()) << tool.toStdString() << " ran";
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        const CleanupCategory &category = *first[i];
        // Compares addresses. Categories hold state such as items and selection, so two catalogues
        // that shared an object would also share what was found and selected in it.
        EXPECT_NE(first[i].get(), second[i].get());
        EXPECT_EQ(category.id(), second[i]->id());
        EXPECT_FALSE(category.isManualOnly());
        EXPECT_FALSE(category.manualInstructions().has_value());
        EXPECT_FALSE(category.manualButtonTitle().has_value());
        EXPECT_FALSE(static_cast<bool>(category.manualAction()));
        // The scan function is there but has not been run, which is why the items, the selection
        // and the error below are still empty.
        EXPECT_TRUE(static_cast<bool>(category.scan()));
        EXPECT_TRUE(category.items().isEmpty());
        EXPECT_TRUE(category.selectedIDs().isEmpty());
        EXPECT_FALSE(category.isExpanded());
        EXPECT_FALSE(category.scanError().has_value());
    }
}

TEST_F(MacCatalogue, EachEntryScansWithItsOwnRoutine) {
    FakeTools fakes;
    TempHome home;
    // The tools are replaced before the first scan, so that the snapshots, devices and runtimes
    // come from the fixture files and not from the machine running the test.
    ScopedTools scoped(fakeSystemTools(fakes));
    buildRichHome(home);
    const QString h = home.path();
    const Platform &platform = Platform::current();

    using Routine = std::function<QList<CleanupItem>()>;
    const CleanupAction trash = CleanupActions::Trash{};
    // One routine for each entry, in catalogue order. Each returns what the entry should find by
    // calling the helper directly, so the test proves which helper, folder and action an entry
    // uses; whether the helpers find the right things is not decided here.
    const Routine expected[] = {
        [&] {
            return ScanHelpers::itemsFromChildren(h + QStringLiteral("/Library/Caches"), trash);
        },
        [] { return ScanHelpers::sandboxedAppCaches(); },
        [&] { return ScanHelpers::userLogs(h); },
        [&] {
            return ScanHelpers::itemsFromChildren(
                h + QStringLiteral("/Library/Logs/DiagnosticReports"), trash);
        },
        [&] { return ScanHelpers::itemsFromChildren(platform.temporaryDirectory(), trash); },
        [&] { return ScanHelpers::developerToolCaches(h); },
        [&] {
            return ScanHelpers::itemsFromChildren(
                h + QStringLiteral("/Library/Developer/Xcode/DerivedData"), trash);
        },
        [&] {
            return ScanHelpers::itemsFromChildren(
                h + QStringLiteral("/Library/Developer/CoreSimulator/Caches"), trash);
        },
        [] { return ScanHelpers::trashFolders(); },
        [] {
            // The one folder outside the home and the one entry with the administrator action. Its
            // path is absolute, so the result depends on the machine.
            return ScanHelpers::itemsFromChildren(QStringLiteral("/Library/Caches"),
                                                  CleanupActions::AdminPermanentDelete{});
        },
        [] { return ScanHelpers::unavailableSimulators(); },
        [] { return ScanHelpers::deviceSupportItems(); },
        [] { return ScanHelpers::timeMachineSnapshots(); },
        [] { return ScanHelpers::backupItems(); },
        [&] { return ScanHelpers::photosPreviewCaches(h); },
        [] { return ScanHelpers::simulatorPlatformRuntimeVolumes(); },
        [&] {
            return ScanHelpers::itemsFromChildren(
                h + QStringLiteral("/Library/Containers/com.docker.docker/Data/vms"), trash);
        },
    };

    const auto catalogue = CategoryDefinitions::all();
    ASSERT_EQ(catalogue.size(), std::size(expected));
    // Looked up once before the loop, to know whether entry 10 can be expected to find anything.
    const bool systemCachesExist = fileExists(QStringLiteral("/Library/Caches"));
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i + 1));
        // The first pair of parentheses fetches the scan function, the second runs it.
        const QList<CleanupItem> found = catalogue[i]->scan()();
        // The expected routine runs right after the entry's own scan on the same unchanged files,
        // so the two lists must agree in content and in order.
        EXPECT_EQ(describe(found), describe(expected[i]()));
        // The system-wide caches are not part of the fixture home.
        if (i != 9 || systemCachesExist) {
            // Two empty lists would count as equal, so without this check an entry that finds
            // nothing would pass while proving nothing.
            EXPECT_FALSE(found.isEmpty());
        }
    }
}

TEST_F(MacCatalogue, HomeEntriesKeepTheirHomeWhileTheTemporaryFolderIsAskedAgain) {
    TempHome home;
    TreeBuilder h(home.path());
    // Four files with different names, one for each combination of first or second folder and
    // cache or temporary file. The name of the item found therefore tells which folder was
    // scanned.
    h.file(QStringLiteral("Library/Caches/first-home"), 5000);
    h.file(QStringLiteral("tmp/first-temp"), 5000);
    h.file(QStringLiteral("other/Library/Caches/second-home"), 5000);
    h.file(QStringLiteral("other-tmp/second-temp"), 5000);
    // Built while the first home and temporary folder are set; the variables change only
    // afterwards.
    const auto catalogue = CategoryDefinitions::all();

    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("HOME", QFile::encodeName(h.path(QStringLiteral("other"))));
    qputenv("TMPDIR", QFile::encodeName(h.path(QStringLiteral("other-tmp"))));
    // Both scans run under the changed variables, although the catalogue dates from before the
    // change.
    const QList<CleanupItem> caches = catalogue[0]->scan()();
    const QList<CleanupItem> temp = catalogue[4]->scan()();
    // Restored before the first assertion: a failing ASSERT returns from the test at once and
    // would leave the changed variables to the tests that follow.
    qputenv("HOME", savedHome);
    qputenv("TMPDIR", savedTemp);

    ASSERT_EQ(caches.size(), 1);
    // The cache entry keeps the folder it was built with, so the new HOME has no effect on it.
    EXPECT_EQ(caches[0].displayName, QStringLiteral("first-home"));
    ASSERT_EQ(temp.size(), 1);
    // The temporary entry asks for its folder on every scan and so finds the file in "other-tmp".
    EXPECT_EQ(temp[0].displayName, QStringLiteral("second-temp"));
    EXPECT_EQ(catalogue[4]->allowedRoots(), QStringList{h.path(QStringLiteral("tmp"))})
        << "the root stays the temporary folder read when the catalogue was built";
}

// Every item a full scan of the catalogue shows, and offers for removal,
// must be one that the cleaner's rules then let it remove.
TEST_F(MacCatalogue, EveryShownItemIsRemovableUnderItsCategoryRoots) {
    FakeTools fakes;
    TempHome home;
    ScopedTools scoped(fakeSystemTools(fakes));
    buildRichHome(home);
    TreeBuilder h(home.path());
    // The rich home has no link in the temporary folder, so this test adds one, again with the
    // long spelling that gives the link a size.
    h.symlink(QStringLiteral("tmp/link-out"),
              longSpelling(h.path(QStringLiteral(
                  "outside-of-every-root/"
                  "with-a-name-long-enough-that-a-link-to-it-needs-a-block-of-its-own"))));
    // Checks the trap itself. If links took no space on this file system, the search for
    // "/link-out" below could succeed without having tested anything, so the test stops here.
    ASSERT_GT(duBytes(h.path(QStringLiteral("Library/Caches/link-out"))), 0)
        << "the trap needs a link that measures more than 0";

    const auto catalogue = CategoryDefinitions::all();
    int shown = 0;
    for (const auto &category : catalogue) {
        for (const CleanupItem &item : category->scan()()) {
            // Names the category in each failure message, as the item alone does not say which
            // entry produced it.
            SCOPED_TRACE(category->id().toStdString());
            EXPECT_NE(item.displayName, QString());
            // Items without a path skip the trap checks but still go through the rules below.
            if (item.path) {
                // Three signs of a trap taken for an item: a path that leads into the outside
                // folder, the replacement character U+FFFD that decoding puts in place of bytes
                // that are not text, and a link offered under its own name. "link-in" is not among
                // them, since it stays within its folder.
                EXPECT_FALSE(item.path->contains(QStringLiteral("outside-of-every-root")) ||
                             item.path->contains(QChar(0xfffd)) ||
                             item.path->endsWith(QLatin1String("/link-out")))
                    << describe(item);
            }
            // Items without a selection box of their own are only shown.
            if (!item.isActionable)
                continue;
            // Uses the roots of the category that produced the item. A path that would be fine
            // under another category's roots is still a failure here.
            EXPECT_TRUE(cleanerRulesAdmit(item, category->allowedRoots()));
            ++shown;
        }
    }
    // A lower bound, because the exact number depends on the machine, for example on what
    // /Library/Caches holds. It keeps the loops from passing simply because the scans found little
    // or nothing to check.
    EXPECT_GE(shown, 25);
}

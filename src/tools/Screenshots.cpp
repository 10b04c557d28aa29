// Renders every screen of the program from fixture state, offscreen, into
// PNG files, so anyone can look at each screen without a Mac:
//   sweepwell_screenshots <output folder>
// scripts/screenshots builds and runs it. Each picture is one row of the
// table in main(); a new screen adds its row there.
//
// The tool runs in a throw-away home, so it never reads or writes the real
// preferences.

#include "core/BuildInfo.h"
#include "core/clean/Cleaner.h"
#include "core/clean/CleanRecordWriter.h"
#include "core/clean/PutBack.h"
#include "core/scan/CategoryDefinitions.h"
#include "core/scan/LinuxLocations.h"
#include "core/state/AppState.h"
#include "platform/MacPlatform.h"
#include "platform/Platform.h"
#include "ui/done/DoneView.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/AppLogoImage.h"
#include "ui/kit/Card.h"
#include "ui/kit/FontRegistration.h"
#include "ui/kit/GradientProminentButton.h"
#include "ui/kit/Labels.h"
#include "ui/kit/SweepwellStyle.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/Theme.h"
#include "ui/kit/WrappingCheckBox.h"
#include "ui/progress/CleaningView.h"
#include "ui/progress/ScanningView.h"
#include "ui/putback/PutBackDialog.h"
#include "ui/results/ResultsView.h"
#include "ui/RootView.h"
#include "ui/terms/TermsGateView.h"
#include "ui/welcome/WelcomeView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

// Every picture has this size, because save() resizes each widget to it before grabbing.
constexpr QSize windowSize(860, 680);

// A few categories with items, in catalogue order, for screens that list
// finds.
std::vector<std::unique_ptr<CleanupCategory>> fixtureCategories() {
    // The caller takes ownership of the categories; main() hands them to the AppState that most
    // screens share.
    std::vector<std::unique_ptr<CleanupCategory>> categories;
    auto add = [&](const QString &id, const QString &name, const QString &icon, RiskTier tier,
                   QList<CleanupItem> items) {
        // The scan function returns an empty list, so these categories show items only because
        // setItems puts them there below. Running a scan on them would find nothing.
        auto category = std::make_unique<CleanupCategory>(CleanupCategory::Definition{
            .id = id,
            .name = name,
            .icon = icon,
            .tier = tier,
            .shortDescription = QStringLiteral("Short description of ") + name,
            .whatItIs = QStringLiteral("What it is."),
            .whyThisTier = QStringLiteral("Why it has its tier."),
            .ifYouDeleteIt = QStringLiteral("What happens when it is cleared."),
            .scan = [] { return QList<CleanupItem>{}; }});
        category->setItems(std::move(items));
        categories.push_back(std::move(category));
    };
    // The path is made from the id, so "a" gives "/tmp/a". Nothing is created there; name and size
    // are plain fixture values.
    auto item = [](const QString &id, const QString &name, qint64 size) {
        return CleanupItem{id,  name, QStringLiteral("/tmp/") + id, size, CleanupActions::Trash{},
                           true};
    };
    add(QStringLiteral("user-caches"), QStringLiteral("App & User Caches"),
        QStringLiteral("internaldrive"), RiskTier::Safe,
        {item(QStringLiteral("a"), QStringLiteral("com.apple.Safari"), 812'000'000),
         item(QStringLiteral("b"), QStringLiteral("com.spotify.client"), 1'240'000'000)});
    add(QStringLiteral("iphone-backups"), QStringLiteral("iPhone / iPad Backups"),
        QStringLiteral("iphone.gen3"), RiskTier::Caution,
        {item(QStringLiteral("c"), QStringLiteral("iPhone — 2024-05-01"), 18'400'000'000)});
    add(QStringLiteral("docker-vms"), QStringLiteral("Docker Desktop VM Disk Images"),
        QStringLiteral("cube.box"), RiskTier::Advanced,
        {item(QStringLiteral("d"), QStringLiteral("Docker.raw"), 64'000'000'000)});
    return categories;
}

// A Linux desktop's home under `base`, scanned with the Linux catalogue: the
// folder entries find real files; the tool entries (which would run snap,
// Flatpak, Docker and the package manager) get the items those tools
// typically give.
std::unique_ptr<AppState> scannedLinuxHome(const QString &base) {
    // Writes a file of exactly the given number of bytes below base. QFile does not create parent
    // folders, so mkpath has to come first. A file that cannot be opened is left out without a
    // message.
    const auto file = [&base](const QString &relative, qint64 bytes) {
        const QString path = base + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        if (out.open(QIODevice::WriteOnly)) {
            const QByteArray chunk(1 << 20, 'x');
            // Writes 1 MiB chunks and a shorter last one. For 2,000,000 bytes the first write is
            // 1,048,576 and the second 951,424; left then drops below zero, which ends the loop.
            for (qint64 left = bytes; left > 0; left -= chunk.size())
                out.write(chunk.constData(), std::min<qint64>(left, chunk.size()));
        }
    };
    // Decimal megabytes, not MiB. The files below add up to 169 MB of real data in the temporary
    // folder, so raising these numbers costs disk space and time on each run.
    const qint64 mb = 1'000'000;
    file(QStringLiteral("home/.cache/spotify/Data/0a/0a1b"), 38 * mb);
    file(QStringLiteral("home/.cache/fontconfig/cache-8"), 2 * mb);
    file(QStringLiteral("home/.cache/mesa_shader_cache/index"), 6 * mb);
    file(QStringLiteral("home/.cache/thumbnails/normal/0a1b2c.png"), 9 * mb);
    file(QStringLiteral("home/.cache/thumbnails/large/3d4e5f.png"), 14 * mb);
    file(QStringLiteral("home/.cache/mozilla/firefox/x8f2k1.default-release/cache2/entries/A"),
         31 * mb);
    file(QStringLiteral("home/.cache/google-chrome/Default/Cache/Cache_Data/f_000001"), 24 * mb);
    file(QStringLiteral("home/.cache/google-chrome/Default/Code Cache/js/index"), 7 * mb);
    file(QStringLiteral("home/.npm/_cacache/index-v5/0a"), 18 * mb);
    file(QStringLiteral("home/.cache/pip/http-v2/a/b"), 12 * mb);
    file(QStringLiteral("home/.cargo/registry/cache/index.crates.io-6f17d22bba15001f/serde.crate"),
         5 * mb);
    file(QStringLiteral("home/tmp/export-draft.pdf"), 3 * mb);
    LinuxLocations locations;
    // The user's folders point into the tree just written. These paths must agree with the
    // "home/..." names used above, or the folder entries would look beside the fixture files.
    locations.home = base + QStringLiteral("/home");
    locations.cacheHome = locations.home + QStringLiteral("/.cache");
    locations.dataHome = locations.home + QStringLiteral("/.local/share");
    locations.temporaryFolder = locations.home + QStringLiteral("/tmp");
    // Narrows the folder to mode 0700, whatever the umask gave it when mkpath created it.
    QFile::setPermissions(locations.temporaryFolder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Moves the system-wide folders under base as well, so a path "/a/b" becomes
    // "<base>/system/a/b". None of them is created here, so the scan does not pick up what the
    // machine running the tool has in the real ones. A new system folder in LinuxLocations needs
    // adding to this list.
    for (QString *folder :
         {&locations.sharedTemporaryFolder, &locations.crashFolder, &locations.coredumpFolder,
          &locations.systemLogFolder, &locations.journalFolder, &locations.aptArchives,
          &locations.dnfCache, &locations.snapFolder})
        folder->prepend(base + QStringLiteral("/system"));
    // The fixture files belong to the user who runs the tool, so the catalogue is given that
    // user's id.
    locations.userId = ::getuid();

    // The AppState is built from the catalogue only after every location has been redirected,
    // since the locations are handed over here.
    auto state = std::make_unique<AppState>(CategoryDefinitions::forLinux(locations));
    using CleanupActions::ToolCommand;
    // Makes an item that has a tool command instead of a path. The command is only stored in the
    // item; nothing in this function runs it.
    const auto tool = [](const char *id, const QString &name, qint64 size, ToolCommand command) {
        return CleanupItem{QString::fromLatin1(id), name, std::nullopt, size, command, true};
    };
    // Keyed by category id. The ids must match those of the Linux catalogue exactly: the loop
    // below runs the category's own scan for an id not found here, and that would start the real
    // tool.
    const QHash<QString, QList<CleanupItem>> toolItems{
        {QStringLiteral("package-cache"),
         {tool("apt-archives", QStringLiteral("214 downloaded packages (apt)"), 612 * mb,
               {ToolCommand::Command::CleanAptCache, {}, {}})}},
        {QStringLiteral("system-journal"),
         {tool("journal-archived", QStringLiteral("37 archived journal files"), 1'480 * mb,
               {ToolCommand::Command::VacuumJournal, {}, {}})}},
        {QStringLiteral("snap-revisions"),
         {tool("snap:gnome-42-2204:141", QStringLiteral("gnome-42-2204 — revision 141"), 516 * mb,
               {ToolCommand::Command::RemoveSnapRevision, QStringLiteral("gnome-42-2204"),
                QStringLiteral("141")}),
          tool("snap:firefox:4173", QStringLiteral("firefox — revision 4173"), 262 * mb,
               {ToolCommand::Command::RemoveSnapRevision, QStringLiteral("firefox"),
                QStringLiteral("4173")})}},
        {QStringLiteral("flatpak-runtimes"),
         {tool("flatpak:system:runtime/org.gnome.Platform/x86_64/44",
               QStringLiteral("org.gnome.Platform — 44 (x86_64, for all users)"), 884 * mb,
               {ToolCommand::Command::RemoveSystemFlatpakRuntime,
                QStringLiteral("runtime/org.gnome.Platform/x86_64/44"),
                {}}),
          tool("flatpak:user:runtime/org.kde.Platform/x86_64/5.15-22.08",
               QStringLiteral("org.kde.Platform — 5.15-22.08 (x86_64, just for you)"), 403 * mb,
               {ToolCommand::Command::RemoveUserFlatpakRuntime,
                QStringLiteral("runtime/org.kde.Platform/x86_64/5.15-22.08"),
                {}})}},
        {QStringLiteral("docker-data"),
         {tool("docker-images", QStringLiteral("Images no container uses"), 11'630 * mb,
               {ToolCommand::Command::PruneDockerImages, {}, {}}),
          tool("docker-build-cache", QStringLiteral("Build cache"), 1'219 * mb,
               {ToolCommand::Command::PruneDockerBuildCache, {}, {}})}},
    };
    // As a scan leaves it: nothing selected and nothing opened, so that the
    // summary ("Nothing is selected yet") holds and most entries show.
    for (CleanupCategory *category : state->categories())
        category->setItems(toolItems.contains(category->id()) ? toolItems.value(category->id())
                                                              : category->scan()());
    // The phase is set by hand because the items were filled in directly, without going through a
    // scan of the whole state.
    state->setPhase(Phases::Results{});
    return state;
}

// A sheet of every weight of both program fonts and of the fallback, to
// check that each weight really comes from its own face.
QWidget *typeSpecimen() {
    // Gives 16 labels: two passes, four weights, and a display and a body sample for each. The
    // returned sheet has no parent, so the caller must delete it; the labels go with it.
    auto *sheet = new QWidget;
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(6);
    const std::pair<QFont::Weight, const char *> weights[] = {
        {QFont::Normal, "Regular"},
        {QFont::Medium, "Medium"},
        {QFont::DemiBold, "SemiBold"},
        {QFont::Bold, "Bold"},
    };
    // The first pass asks AppFont for the program's own fonts and the second for the fallback, so
    // both sets can be compared in one picture whether or not the fonts registered.
    for (const bool registered : {true, false}) {
        for (const auto &[weight, name] : weights) {
            const QString weightName = QString::fromLatin1(name);
            const QFont display = AppFont::appDisplay(TextStyle::Title2, weight, registered);
            const QFont body = AppFont::appBody(TextStyle::Title2, weight, registered);
            // QFont::family() gives the family that was asked for, not the one the system matched.
            // If a face is missing, the label still carries its name and only the letter shapes
            // give it away.
            layout->addWidget(Labels::make(display.family() + QStringLiteral(" ") + weightName +
                                               QStringLiteral(" — System Data Cleaner 0123"),
                                           display, Theme::label()));
            layout->addWidget(Labels::make(body.family() + QStringLiteral(" ") + weightName +
                                               QStringLiteral(" — Scan My Mac, 12.4 GB"),
                                           body, Theme::label()));
        }
        layout->addSpacing(12);
    }
    // Takes up the spare height, so the rows stay together at the top instead of spreading over
    // the window.
    layout->addStretch(1);
    return sheet;
}

// Every symbol of the table with its name, in the accent colour.
QWidget *symbolSheet() {
    auto *sheet = new QWidget;
    auto *grid = new QGridLayout(sheet);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    // The names come from the symbol table itself, so a symbol added there appears in this sheet
    // without a change here.
    const QStringList names = Symbols::names();
    for (int i = 0; i < names.size(); ++i) {
        // Created without a parent; addLayout below gives it to the grid.
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(Labels::symbol(names.at(i), Theme::accent(), 20));
        row->addWidget(
            Labels::make(names.at(i), AppFont::system(TextStyle::Caption), Theme::label()));
        row->addStretch(1);
        // Fills three columns row by row: the symbol at index 7 lands in row 2, column 1.
        grid->addLayout(row, i / 3, i % 3);
    }
    // Gives the spare height to a row below the last symbol. With 10 names the last one is in row
    // 3 and row 4 stretches; with 9 the last is in row 2, and the unused row 3 takes no height of
    // its own.
    grid->setRowStretch(static_cast<int>(names.size()) / 3 + 1, 1);
    return sheet;
}

// The shared pieces: primary buttons enabled and disabled, a card, the logo and
// its fallback, a wrapping check box.
QWidget *sharedLook() {
    auto *sheet = new QWidget;
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(20);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(20);
    // Both buttons get the same font and margins, so the enabled state is the only difference to
    // see besides the label.
    auto *enabled = new GradientProminentButton(
        QStringLiteral("Enabled"), AppFont::appDisplay(TextStyle::Headline, QFont::Bold),
        QMargins(18, 9, 18, 9));
    auto *disabled = new GradientProminentButton(
        QStringLiteral("Disabled"), AppFont::appDisplay(TextStyle::Headline, QFont::Bold),
        QMargins(18, 9, 18, 9));
    disabled->setEnabled(false);
    buttons->addWidget(enabled);
    buttons->addWidget(disabled);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    auto *card = new Card(16, 18);
    card->contentLayout()->setSpacing(10);
    card->contentLayout()->addWidget(
        Labels::make(QStringLiteral("A card: padding 16, corner 18"),
                     AppFont::appDisplay(TextStyle::Headline, QFont::DemiBold), Theme::label()));
    card->contentLayout()->addWidget(new WrappingCheckBox(
        QStringLiteral("A check box whose long label wraps onto as many lines as it needs "
                       "instead of being cut off; clicking the text toggles the box."),
        AppFont::system(TextStyle::Caption)));
    // The limited width is what makes the check box's long label wrap in the picture.
    layout->addWidget(Labels::centred(card, 512));

    auto *logos = new QHBoxLayout;
    logos->setSpacing(20);
    logos->addWidget(new AppLogoImage(96));
    logos->addWidget(new AppLogoImage(64));
    // This path does not exist, which makes the widget show its fallback beside the real logo of
    // the same size.
    logos->addWidget(new AppLogoImage(64, QStringLiteral("/nonexistent/AppIcon.png")));
    logos->addStretch(1);
    layout->addLayout(logos);
    layout->addStretch(1);
    return sheet;
}

// A cleanup to put back, recorded as a clean records it: a few items moved
// to the Trash of the throw-away home (one with a long name) and one
// removed permanently. Returns the record.
CleanRecord::Record putBackFixture(const QString &home) {
    // Stays inside the home passed in. main() passes the temporary folder that HOME also points
    // to.
    const QString root = home + QStringLiteral("/.cache");
    const QStringList names{
        QStringLiteral("com.example.browser"), QStringLiteral("pip"),
        QStringLiteral("com.example.an-application-with-a-remarkably-long-bundle-identifier.that-"
                       "goes-on-and-on")};
    // The record goes to the log folder of the platform that is current at this moment, so the
    // platform must be chosen before this function is called.
    CleanRecordWriter writer(Platform::current().logDirectory());
    // Must stay alive across the calls below. Neither Cleaner::perform nor the static noteRemoved
    // is handed the writer, so this scope is their link to it.
    const CleanRecordWriter::Scope recording(&writer);
    // A made-up size, divided by three for each further item: 734003200, 244667733, 81555911. The
    // files themselves hold six bytes, so the pictures show large amounts without large files.
    qint64 size = 734003200;
    for (const QString &name : names) {
        const QString path = root + QLatin1Char('/') + name;
        QDir().mkpath(path);
        QFile file(path + QStringLiteral("/data"));
        if (file.open(QIODevice::WriteOnly))
            file.write("cached");
        // Closing flushes the data before perform moves the folder to the Trash.
        file.close();
        // The path serves as the item's id as well, and its parent folder is passed along as the
        // only root.
        Cleaner::perform({path, name, path, size, CleanupActions::Trash{}, true},
                         QStringLiteral("App & User Caches"), {root});
        size /= 3;
    }
    // Only noted in the record: no such snapshot exists and nothing is deleted. It has no path, so
    // it stands for an item that cannot be put back.
    CleanRecordWriter::noteRemoved(
        {QStringLiteral("snapshot"), QStringLiteral("com.apple.TimeMachine.2026-12-15-120000"),
         std::nullopt, 2100000000, CleanupActions::TmutilSnapshot{}, true},
        QStringLiteral("Time Machine Local Snapshots"));
    // Read back from the file rather than put together in memory, so the result is what was really
    // recorded.
    return CleanRecord::read(writer.filePath());
}

// Draws one widget into "<name>.png" and reports the outcome on out. The widget stays the
// caller's, and a failed write is returned as false rather than ending the run.
bool save(QWidget *widget, const QDir &folder, const QString &name, QTextStream &out) {
    // Must be set before show(): the widget then goes through its normal showing and layout, but
    // no window appears even on a real display.
    widget->setAttribute(Qt::WA_DontShowOnScreen);
    // A plain QWidget may leave its background unpainted; this fills it with the palette's window
    // colour.
    widget->setAutoFillBackground(true);
    widget->resize(windowSize);
    widget->show();
    // Lets pending layout and show events run, so the grab below sees the widget in its final
    // arrangement.
    QApplication::processEvents();
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    const bool ok = widget->grab().save(path);
    out << (ok ? "wrote " : "FAILED ") << path << '\n';
    widget->hide();
    return ok;
}

} // namespace

// Prepares the environment, then the application, then the fixtures, and finally builds and saves
// each row of the table. Returns 0 when every picture was written, 1 when the folder or a picture
// failed, and 2 for wrong arguments.
int main(int argc, char *argv[]) {
    // Qt reads this while QApplication is constructed, so it has to be set earlier. A value chosen
    // by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Deletes itself with its contents when main() returns. Being declared before the application
    // and the states, it outlives them.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    // The Trash and the cleanup records of the put-back pictures stay inside.
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", (home.path() + QStringLiteral("/.local/state")).toLocal8Bit());

    QApplication app(argc, argv);
    BuildInfo::nameApplication();
    SweepwellStyle::install();
    QApplication::setPalette(Theme::applicationPalette());
    QTextStream out(stdout);

    // Taken from Qt rather than argv, because Qt removes the options it handles itself, such as
    // -platform.
    const QStringList args = QApplication::arguments();
    if (args.size() != 2) {
        out << "usage: sweepwell_screenshots <output folder>\n";
        return 2;
    }
    QDir folder(args.at(1));
    // Creates the output folder along with missing parents, and also succeeds when it already
    // exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        out << "cannot create " << args.at(1) << '\n';
        return 1;
    }
    if (!FontRegistration::isRegistered())
        out << "warning: the program's fonts did not register; the system font is shown\n";

    // Shared by the rows that take a state, so a change made by one screen is seen by the later
    // ones. It is declared before the table because the lambdas and their widgets refer to it.
    AppState state(fixtureCategories());
    // Filled by the "results-linux" row. It lives out here because that row's view keeps using the
    // state after the lambda has returned.
    std::unique_ptr<AppState> linuxState;
    // The Mac's screens are drawn as on a Mac, with or without the Full Disk
    // Access grant (whether its probe file can be opened).
    const QString probe = home.filePath(QStringLiteral("probe"));
    // Opening for writing creates the empty file; the temporary QFile closes it at the end of the
    // statement.
    QFile(probe).open(QIODevice::WriteOnly);
    // Installs a new MacPlatform, which stays current for the following rows until one of them
    // sets another.
    const auto useMac = [&](bool granted) {
        auto mac = std::make_unique<MacPlatform>();
        SystemTools tools;
        tools.fullDiskAccessProbeFile =
            granted ? probe : home.filePath(QStringLiteral("no-such-file"));
        // A command that does nothing and succeeds stands in for the Mac's own, so the tool also
        // runs where that one is missing.
        tools.macOpen = QStringLiteral("/bin/true");
        mac->setTools(tools);
        Platform::setCurrent(std::move(mac));
    };
    // The widget is built only when its row's turn comes, so the row can first set the platform or
    // write files. build returns a bare pointer that the loop below takes over.
    struct Shot {
        QString name;
        std::function<QWidget *()> build;
    };
    // The order of the rows matters. The platform set by one row carries over to the next, and
    // "welcome-last-cleanup" writes the record that both put-back dialogs read through
    // lastRecord(). "put-back-outcomes" really restores the items, so it follows
    // "put-back-confirm".
    const std::vector<Shot> shots = {
        {QStringLiteral("terms-gate"), [&] { return new TermsGateView(state, [] {}); }},
        {QStringLiteral("terms-gate-agreed"),
         [&] {
             auto *view = new TermsGateView(state, [] {});
             view->agreementBox()->setChecked(true);
             return view;
         }},
        {QStringLiteral("welcome"),
         [&] {
             useMac(true);
             return new WelcomeView(state);
         }},
        {QStringLiteral("welcome-full-disk-access-banner"),
         [&] {
             useMac(false);
             return new WelcomeView(state);
         }},
        {QStringLiteral("welcome-linux"),
         [&] {
             Platform::setCurrent(nullptr);
             return new WelcomeView(state);
         }},
        {QStringLiteral("scanning"),
         [&] {
             useMac(true);
             return new ScanningView(QStringLiteral("Checking App & User Caches…"));
         }},
        {QStringLiteral("cleaning"),
         [&] {
             Platform::setCurrent(nullptr);
             return new CleaningView(QStringLiteral(
                 "App & User Caches: com.example.an-application-with-a-remarkably-long-bundle-"
                 "identifier.that-goes-on-and-on/Cache.db and then some more words so it wraps"));
         }},
        {QStringLiteral("welcome-last-cleanup"),
         [&] {
             // Comes before the view is built, so that the view finds a cleanup on record; the
             // returned record is not needed here.
             putBackFixture(home.path());
             return new WelcomeView(state);
         }},
        {QStringLiteral("done-put-back"), [&] { return new DoneView(state, 1468006400, 0); }},
        {QStringLiteral("put-back-confirm"),
         [&] { return new PutBackDialog(*PutBack::lastRecord(), nullptr); }},
        {QStringLiteral("put-back-outcomes"),
         [&] {
             // One of them meets a new folder at its place.
             const CleanRecord::Record record = *PutBack::lastRecord();
             QDir().mkpath(QFile::decodeName(record.entries.at(1).originalPath));
             // The items are put back while the picture is being built, and the dialog receives
             // the outcomes.
             return new PutBackDialog(PutBack::restore(record), nullptr);
         }},
        {QStringLiteral("results-linux"),
         [&] {
             Platform::setCurrent(nullptr);
             // Uses a subfolder of its own, apart from the .cache folder that the put-back fixture
             // fills.
             linuxState = scannedLinuxHome(home.filePath(QStringLiteral("linux")));
             return new ResultsView(*linuxState);
         }},
        {QStringLiteral("shared-look"), [] { return sharedLook(); }},
        {QStringLiteral("type-specimen"), [] { return typeSpecimen(); }},
        {QStringLiteral("symbols"), [] { return symbolSheet(); }},
    };

    bool allSaved = true;
    for (const Shot &shot : shots) {
        // Deletes the widget at the end of each turn, before the next row changes the platform or
        // the state.
        std::unique_ptr<QWidget> widget(shot.build());
        // save() stands to the left of && so that it runs for each row. With the operands swapped,
        // the first failure would skip all later pictures.
        allSaved = save(widget.get(), folder, shot.name, out) && allSaved;
    }
    // Lets go of the platform while the application object still exists.
    Platform::setCurrent(nullptr);
    return allSaved ? 0 : 1;
}

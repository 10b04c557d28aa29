// Renders the disk ledger on the results and done screens from injected
// file-system figures, offscreen, into PNG files:
//
//   ledger_screenshots <output folder>
//
// Runs in a throw-away home with injected disk figures; the clean it
// performs moves small stand-in files into that home's Trash, and the
// Trash it "empties" is a recording, so nothing real is touched.
#include "FakeVolumes.h"

#include "../ui_results/RecordingPlatform.h"
#include "../ui_results/ResultsFixtures.h"
#include "core/BuildInfo.h"
#include "core/state/AppState.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"
#include "ui/done/DoneView.h"
#include "ui/done/FreedSpaceNote.h"
#include "ui/kit/FontRegistration.h"
#include "ui/kit/GradientProminentButton.h"
#include "ui/kit/Theme.h"
#include "ui/results/ResultsView.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>

namespace {

constexpr QSize windowSize(860, 680);
constexpr qint64 homeCapacity = 494'384'795'648;
constexpr qint64 homeAvailable = 61'200'000'000;

bool save(QWidget &screen, const QString &folder, const QString &name) {
    QTest::qWait(400); // the rows' and buttons' animations
    QPixmap picture(screen.size());
    picture.fill(Theme::windowBackground());
    QPainter painter(&picture);
    screen.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    const QString path = folder + QLatin1Char('/') + name;
    if (!picture.save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The fixture categories with scan routines that find their items again,
// plus `extra` finds in the first category of its tier, so that a real scan
// (which measures the disks) fills them.
std::vector<std::unique_ptr<CleanupCategory>> rescannable(const QString &home,
                                                          const QList<CleanupItem> &extra) {
    std::vector<std::unique_ptr<CleanupCategory>> result;
    bool extraGiven = false;
    for (const auto &fixture : ResultsFixtures::catalogueLike(home)) {
        QList<CleanupItem> items = fixture->items();
        if (fixture->id() == QStringLiteral("trash-folders") && !extraGiven) {
            items.append(extra);
            extraGiven = true;
        }
        CleanupCategory::Definition definition = fixture->definition();
        definition.scan = [items] { return items; };
        result.push_back(std::make_unique<CleanupCategory>(std::move(definition)));
    }
    return result;
}

bool waitForPhase(AppState &state, auto isPhase) {
    return QTest::qWaitFor([&] { return isPhase(state.phase()); }, 30000);
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BuildInfo::nameApplication();
    if (argc < 2) {
        std::fprintf(stderr, "usage: ledger_screenshots <output folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);

    TempHome home;
    FontRegistration::isRegistered();
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, Theme::windowBackground());
    palette.setColor(QPalette::Highlight, Theme::accent());
    QApplication::setPalette(palette);
    RecordingPlatformScope platform;
    FakeVolumes volumes;
    volumes.add(home.path(), 1, homeCapacity, homeAvailable, QStringLiteral("Macintosh HD"));
    volumes.add(QStringLiteral("/Volumes/Backup"), 2, 2'000'398'934'016, 1'310'000'000'000,
                QStringLiteral("Backup"));

    bool ok = true;
    auto isResults = [](const AppPhase &phase) {
        return std::holds_alternative<Phases::Results>(phase);
    };
    auto isDone = [](const AppPhase &phase) { return std::holds_alternative<Phases::Done>(phase); };

    // Results: the home's disk alone, then with a find on a second disk.
    {
        AppState state(rescannable(home.path(), {}));
        state.startScan();
        ok &= waitForPhase(state, isResults);
        ResultsView view(state);
        view.resize(windowSize);
        view.show();
        ok &= save(view, folder, QStringLiteral("results-ledger.png"));
        view.resize(520, 680);
        ok &= save(view, folder, QStringLiteral("results-ledger-narrow.png"));
    }
    {
        const QString trash = QStringLiteral("/Volumes/Backup/.Trashes/501");
        AppState state(rescannable(home.path(), {{trash, trash, trash, 6'800'000'000,
                                                  CleanupActions::EmptyTrashDirect{}, true}}));
        state.startScan();
        ok &= waitForPhase(state, isResults);
        ResultsView view(state);
        view.resize(windowSize);
        view.show();
        ok &= save(view, folder, QStringLiteral("results-ledger-two-disks.png"));
    }

    // Done: two caches moved to the Trash (small stand-in files with their
    // scan-time sizes), then the Trash emptied. The injected free space
    // grows a little while the clean runs (other programs write too), and
    // by what was trashed once the Trash is emptied.
    {
        TreeBuilder tree(home.path());
        const QString caches = home / QStringLiteral("Library/Caches");
        QList<CleanupItem> items;
        for (const auto &[name, size] :
             {std::pair{QStringLiteral("com.spotify.client"), qint64(1'840'000'000)},
              std::pair{QStringLiteral("Google"), qint64(912'400'000)}}) {
            tree.file(QStringLiteral("Library/Caches/") + name + QStringLiteral("/blob"), 100);
            items.append({caches + QLatin1Char('/') + name, name, caches + QLatin1Char('/') + name,
                          size, CleanupActions::Trash{}, true});
        }
        std::vector<std::unique_ptr<CleanupCategory>> categories;
        categories.push_back(std::make_unique<CleanupCategory>(
            CleanupCategory::Definition{.id = QStringLiteral("user-caches"),
                                        .name = QStringLiteral("App & User Caches"),
                                        .icon = QStringLiteral("internaldrive"),
                                        .tier = RiskTier::Safe,
                                        .allowedRoots = QStringList{caches},
                                        .scan = [] { return QList<CleanupItem>{}; }}));
        categories.front()->setItems(items);
        categories.front()->toggleSelectAll();
        AppState state(std::move(categories));
        state.performClean();
        ok &= waitForPhase(state, isDone);
        const auto &done = std::get<Phases::Done>(state.phase());
        DoneView view(state, done.freedBytes, done.failures);
        view.resize(windowSize);
        view.show();
        ok &= save(view, folder, QStringLiteral("done-ledger-moved.png"));

        volumes.setAvailable(home.path(), homeAvailable + 2'748'000'000);
        QSignalSpy updated(view.freedSpaceNote(), &FreedSpaceNote::updated);
        view.emptyTrashButton()->click();
        ok &= updated.wait(10000);
        ok &= save(view, folder, QStringLiteral("done-ledger-emptied.png"));
    }

    // Done: the Trash's own contents removed directly, freed at once.
    {
        const QString trash = Platform::current().homeTrashDirectory();
        TreeBuilder tree(trash);
        tree.file(QStringLiteral("files/old-project.zip"), 100);
        std::vector<std::unique_ptr<CleanupCategory>> categories;
        categories.push_back(std::make_unique<CleanupCategory>(
            CleanupCategory::Definition{.id = QStringLiteral("trash-folders"),
                                        .name = QStringLiteral("Items Already in Your Trash"),
                                        .icon = QStringLiteral("trash"),
                                        .tier = RiskTier::Safe,
                                        .allowedRoots = QStringList{trash},
                                        .scan = [] { return QList<CleanupItem>{}; }}));
        categories.front()->setItems({{trash, QStringLiteral("Trash"), trash, 2'310'000'000,
                                       CleanupActions::EmptyTrashDirect{}, true}});
        categories.front()->toggleSelectAll();
        AppState state(std::move(categories));
        // The free space the disk reports once the clean has begun.
        QObject::connect(&state, &AppState::phaseChanged, &state, [&] {
            const auto *cleaning = std::get_if<Phases::Cleaning>(&state.phase());
            if (cleaning && cleaning->progressText != QStringLiteral("Starting\u2026"))
                volumes.setAvailable(home.path(), homeAvailable + 2'296'000'000);
        });
        volumes.setAvailable(home.path(), homeAvailable);
        state.performClean();
        ok &= waitForPhase(state, isDone);
        const auto &done = std::get<Phases::Done>(state.phase());
        DoneView view(state, done.freedBytes, done.failures);
        view.resize(windowSize);
        view.show();
        ok &= save(view, folder, QStringLiteral("done-ledger-removed.png"));
    }
    return ok ? 0 : 1;
}

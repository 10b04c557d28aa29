// Renders the results screen, the confirmation sheet and the done screen
// from fixture states, offscreen, into PNG files:
//
//   results_screenshots <output folder>
//
// Runs in a throw-away home, so the clean it performs for the done screen
// cannot reach real files, the real Trash or the real cleanup log; the done
// screen's "Empty Trash" is recorded, never performed (the system's emptying
// would also reach this user's Trash folders on every mounted disk).
#include "RecordingPlatform.h"
#include "ResultsFixtures.h"

#include "core/BuildInfo.h"
#include "core/state/AppState.h"
#include "support/TempHome.h"
#include "ui/done/DoneView.h"
#include "ui/kit/FontRegistration.h"
#include "ui/kit/GradientProminentButton.h"
#include "ui/kit/Shadow.h"
#include "ui/kit/SweepwellStyle.h"
#include "ui/kit/Theme.h"
#include "ui/kit/WrappingCheckBox.h"
#include "ui/results/ResultsView.h"
#include "ui/sheet/ConfirmationSheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPainter>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <cstdio>

namespace {

constexpr QSize windowSize(860, 680);

void settle() {
    // Long enough for the row and button animations to finish.
    QTest::qWait(400);
}

bool save(const QPixmap &picture, const QString &folder, const QString &name) {
    const QString path = folder + QLatin1Char('/') + name;
    if (!picture.save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The window's content as the window shows it: the screen on the window's
// background.
QPixmap shoot(QWidget &screen) {
    QPixmap picture(screen.size());
    picture.fill(Theme::windowBackground());
    QPainter painter(&picture);
    screen.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

// A sheet hangs from the top of its window, centred, with a shadow. Where it
// is drawn inside the window, the window's picture shows it already.
QPixmap sheetOver(const QPixmap &window, QWidget &sheet) {
    QPixmap picture = window;
    if (!sheet.isWindow())
        return picture;
    QPainter painter(&picture);
    const QPixmap face = shoot(sheet);
    const QPoint origin((window.width() - face.width()) / 2, 0);
    Shadow::paint(painter, QRectF(QRect(origin, face.size())), 0, {0.25, 16, 4});
    painter.drawPixmap(origin, face);
    return picture;
}

void select(CleanupCategory &category, const QList<int> &indexes) {
    QSet<QString> ids = category.selectedIDs();
    for (int index : indexes)
        ids.insert(category.items().at(index).id);
    category.setSelectedIDs(ids);
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BuildInfo::nameApplication();
    if (argc < 2) {
        std::fprintf(stderr, "usage: results_screenshots <output folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);

    TempHome home;
    RecordingPlatformScope platform;
    FontRegistration::isRegistered();
    SweepwellStyle::install();
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, Theme::windowBackground());
    palette.setColor(QPalette::Highlight, Theme::accent());
    QApplication::setPalette(palette);

    bool ok = true;

    // Results: all three tiers, two rows open, a few items selected.
    {
        AppState state(ResultsFixtures::catalogueLike(home.path()));
        const auto &categories = state.categories();
        select(*categories[0], {0, 2});
        categories[0]->setExpanded(true);
        categories[5]->setExpanded(true);
        select(*categories[5], {0});
        state.setPhase(Phases::Results{});

        ResultsView view(state);
        view.resize(windowSize);
        view.show();
        settle();
        ok &= save(shoot(view), folder, QStringLiteral("results.png"));

        view.resize(windowSize.width(), 1700);
        settle();
        ok &= save(shoot(view), folder, QStringLiteral("results-tall.png"));

        // The last row open, scrolled to the end: the list ends with the
        // card and its margin, no blank space below.
        view.resize(windowSize);
        CleanupCategory *last = categories.back();
        for (CleanupCategory *category : categories) {
            if (!category->items().isEmpty())
                last = category;
        }
        last->setExpanded(true);
        settle();
        view.scrollArea()->verticalScrollBar()->setValue(
            view.scrollArea()->verticalScrollBar()->maximum());
        settle();
        ok &= save(shoot(view), folder, QStringLiteral("results-last-open.png"));
        last->setExpanded(false);
        view.scrollArea()->verticalScrollBar()->setValue(0);

        // The sheet with both boxes: permanent removals and categories that
        // are not safe.
        view.resize(windowSize);
        categories[0]->setExpanded(false);
        categories[5]->setExpanded(false);
        select(*categories[3], {0});
        select(*categories[4], {0});
        select(*categories[7], {0});
        state.requestClean();
        settle();
        ConfirmationSheet *sheet = view.sheet();
        if (!sheet) {
            std::fprintf(stderr, "the sheet did not open\n");
            return 1;
        }
        ok &= save(shoot(*sheet), folder, QStringLiteral("sheet.png"));
        ok &=
            save(sheetOver(shoot(view), *sheet), folder, QStringLiteral("sheet-over-results.png"));
        sheet->advancedBox()->checkBox()->click();
        sheet->responsibilityBox()->checkBox()->click();
        settle();
        ok &= save(shoot(*sheet), folder, QStringLiteral("sheet-ready.png"));

        state.setPhase(Phases::Results{});
        settle();

        // Nothing found anywhere.
        AppState empty(ResultsFixtures::catalogueLike(home.path()));
        for (CleanupCategory *category : empty.categories())
            category->setItems({});
        empty.setPhase(Phases::Results{});
        ResultsView emptyView(empty);
        emptyView.resize(windowSize);
        emptyView.show();
        settle();
        ok &= save(shoot(emptyView), folder, QStringLiteral("results-empty.png"));
    }

    // Done: a clean in which two items could not be removed (both lie
    // outside their category's permitted folder, so nothing is touched).
    {
        AppState state(ResultsFixtures::catalogueLike(home.path()));
        const auto &categories = state.categories();
        select(*categories[0], {1});
        select(*categories[1], {0});
        state.performClean();
        if (!QTest::qWaitFor([&] { return std::holds_alternative<Phases::Done>(state.phase()); },
                             30000)) {
            std::fprintf(stderr, "the clean did not finish\n");
            return 1;
        }
        DoneView view(state, 3'420'000'000, 2);
        view.resize(windowSize);
        view.show();
        settle();
        ok &= save(shoot(view), folder, QStringLiteral("done.png"));

        view.emptyTrashButton()->click();
        settle();
        ok &= save(shoot(view), folder, QStringLiteral("done-trash-emptied.png"));

        // A failure whose message wraps onto a second line: an item that
        // vanished before the clean reached it.
        {
            AppState vanished(ResultsFixtures::catalogueLike(home.path()));
            CleanupCategory &caches = *vanished.categories()[0];
            const QString name = QStringLiteral(
                "com.example.a-helper-with-a-long-bundle-identifier.renderer.shared-cache");
            const QString path = caches.allowedRoots().first() + QLatin1Char('/') + name;
            caches.setItems({{path, name, path, 1000, CleanupActions::Trash{}, true}});
            select(caches, {0});
            vanished.performClean();
            if (!QTest::qWaitFor(
                    [&] { return std::holds_alternative<Phases::Done>(vanished.phase()); },
                    30000)) {
                std::fprintf(stderr, "the clean did not finish\n");
                return 1;
            }
            const auto done = std::get<Phases::Done>(vanished.phase());
            DoneView longFailure(vanished, done.freedBytes, done.failures);
            longFailure.resize(windowSize);
            longFailure.show();
            settle();
            ok &= save(shoot(longFailure), folder, QStringLiteral("done-long-failure.png"));
        }

        DoneView clean(state, 1'250'000'000, 0);
        clean.resize(windowSize);
        clean.show();
        settle();
        ok &= save(shoot(clean), folder, QStringLiteral("done-no-failures.png"));
    }
    return ok ? 0 : 1;
}

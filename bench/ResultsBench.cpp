// The results screen benchmark: builds the results screen offscreen over one
// category of N items (next to two small ones) and, for each N, prints the
// interface thread's longest stall while the category is expanded, all of it
// selected, deselected, scrolled through and collapsed, and the process's
// peak memory. Each size runs in a child process of its own (started through
// GNU time, which reports the peak), next to one with an empty category, so
// the growth per item is the difference over N.
//
// sweepwell_results_bench [--sizes 1000,20000,100000]
//
// A stall is the longest gap between two turns of the event loop: a 1 ms
// heartbeat timer records when it fires, and the longest interval between
// two firings during a step is that step's stall. Painting happens in the
// loop (the offscreen platform has a backing store), so it counts.

#include "ChildProcess.h"

#include "core/model/CleanupCategory.h"
#include "core/state/AppState.h"
#include "ui/results/CategoryRowView.h"
#include "ui/results/ResultsView.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// How long each measured step runs the event loop by default, so that layout and painting caused
// by the step fall inside its measurement.
constexpr int settleMs = 400;
constexpr int scrollSteps = 40;

// Flushed line by line, so each result shows as soon as it is known, also when the output goes to
// a pipe or a file.
void say(const QString &text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::unique_ptr<CleanupCategory> category(const QString &id, const QString &name, RiskTier tier,
                                          int count) {
    // Crash reports as a scan of a real home lists them: the path is the id.
    QList<CleanupItem> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        // The number is padded to six digits: item 42 ends in "-000042.ips". It keeps the paths,
        // and so the ids, distinct.
        const QString file =
            QStringLiteral("ExampleApp-2026-12-15-%1.ips").arg(i, 6, 10, QLatin1Char('0'));
        const QString path = QStringLiteral("/home/someone/Library/Logs/DiagnosticReports/") + file;
        // Sizes cycle through 97 values from 4096 to 53248 bytes; item 100 gets 4096 + 3 * 512 =
        // 5632.
        items.append({path, file, path, 4096 + (i % 97) * 512, CleanupActions::Trash{}, true});
    }
    auto made = std::make_unique<CleanupCategory>(
        CleanupCategory::Definition{.id = id,
                                    .name = name,
                                    .icon = QStringLiteral("doc.text.magnifyingglass"),
                                    .tier = tier,
                                    .shortDescription = QStringLiteral("Short"),
                                    .whatItIs = QStringLiteral("What it is."),
                                    .whyThisTier = QStringLiteral("Why this tier."),
                                    .ifYouDeleteIt = QStringLiteral("If you delete it."),
                                    .scan = [] { return QList<CleanupItem>{}; }});
    // The items are set directly, so the scan function above can return an empty list.
    made->setItems(std::move(items));
    return made;
}

// Longest gap between heartbeats while `step` runs and the loop settles.
class StallMeter {
public:
    StallMeter() {
        m_heartbeat.setTimerType(Qt::PreciseTimer);
        m_heartbeat.setInterval(1);
        QObject::connect(&m_heartbeat, &QTimer::timeout, &m_heartbeat, [this] { beat(); });
    }

    // Runs `step` from inside the event loop and returns the longest gap between heartbeats in
    // milliseconds. The loop runs for at least `settle` ms; a step that takes longer ends it once
    // control returns here.
    double measure(const std::function<void()> &step, int settle = settleMs) {
        m_longestNs = 0;
        m_clock.start();
        // Measured from the clock's start, so a delay before the first heartbeat counts too.
        m_last = 0;
        m_heartbeat.start();
        // Delayed by 2 ms so that the heartbeat is already running when the step blocks the loop.
        QTimer::singleShot(2, step);
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < settle)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        m_heartbeat.stop();
        // Closes the last interval: a stall that lasted up to the end of the loop has had no
        // heartbeat after it to record it.
        beat();
        return m_longestNs / 1e6;
    }

private:
    void beat() {
        const qint64 now = m_clock.nsecsElapsed();
        m_longestNs = std::max(m_longestNs, now - m_last);
        m_last = now;
    }

    QTimer m_heartbeat;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longestNs = 0;
};

// The child's side of the benchmark: builds the screen, performs the steps and prints one line of
// six fields, which main() splits at the spaces. Their order, expand, select, deselect, collapse,
// scroll and verdict, must match the table's columns.
int runScreen(int argc, char **argv, int count) {
    QApplication app(argc, argv);
    std::vector<std::unique_ptr<CleanupCategory>> categories;
    categories.push_back(
        category(QStringLiteral("user-caches"), QStringLiteral("App Caches"), RiskTier::Safe, 12));
    categories.push_back(category(QStringLiteral("crash-reports"), QStringLiteral("Crash Reports"),
                                  RiskTier::Safe, count));
    categories.push_back(category(QStringLiteral("backups"), QStringLiteral("Device Backups"),
                                  RiskTier::Advanced, 3));
    // Taken before the vector is moved into the state. The move passes on the pointers, not the
    // categories, so this one stays valid.
    CleanupCategory *big = categories[1].get();
    AppState state(std::move(categories));
    state.setPhase(Phases::Results{});

    ResultsView view(state);
    view.resize(860, 680);
    view.show();
    StallMeter meter;
    // An empty step lets the first layout and painting finish, so that they are not charged to the
    // expand step.
    meter.measure([] {});
    CategoryRowView *row = view.row(big);
    // The run without items ends here, and its peak is the baseline. For any other count, a
    // missing row also prints this single field, which main() reports as a failure because it
    // expects six.
    if (count == 0 || !row) {
        say(QStringLiteral("ok"));
        return 0;
    }

    QScrollBar *scroll = view.scrollArea()->verticalScrollBar();
    const double expand = meter.measure([row] { row->chevronButton()->click(); });
    const double select = meter.measure([row] { row->selectAllBox()->click(); });
    // The same box is clicked again: the first click selected everything, so this one clears it.
    const double deselect = meter.measure([row] { row->selectAllBox()->click(); });
    double scrolling = 0;
    for (int i = 1; i <= scrollSteps; ++i) {
        scrolling = std::max(scrolling, meter.measure(
                                            [scroll, i] {
                                                // The maximum is read anew at each step, in case the
                                                // range changes while scrolling. With a maximum of
                                                // 1000, step 10 of 40 goes to 250. The product is
                                                // made in 64 bits because 40 times a maximum above
                                                // about 53 million does not fit an int.
                                                scroll->setValue(static_cast<int>(
                                                    qint64(scroll->maximum()) * i / scrollSteps));
                                            },
                                            20));
    }
    // The jump back to the top crosses the whole range at once and counts towards the same scroll
    // figure.
    scrolling = std::max(scrolling, meter.measure([scroll] { scroll->setValue(0); }, 20));
    const double collapse = meter.measure([row] { row->chevronButton()->click(); });
    // Each toggle was clicked twice, so nothing may be selected and the category must be collapsed
    // again. Otherwise the clicks did not do their work and the timings mean nothing; the exit
    // status 1 makes main() discard them.
    const bool consistent = big->selectedIDs().isEmpty() && !big->isExpanded();
    say(QStringLiteral("%1 %2 %3 %4 %5 %6")
            .arg(expand, 0, 'f', 1)
            .arg(select, 0, 'f', 1)
            .arg(deselect, 0, 'f', 1)
            .arg(collapse, 0, 'f', 1)
            .arg(scrolling, 0, 'f', 1)
            .arg(consistent ? QStringLiteral("ok") : QStringLiteral("inconsistent")));
    return consistent ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    // Checked first: this is how the program calls itself for a single size.
    if (argc == 3 && QByteArray(argv[1]) == "--screen")
        return runScreen(argc, argv, QByteArray(argv[2]).toInt());

    QList<int> sizes{1000, 20000, 100000};
    if (argc == 3 && QByteArray(argv[1]) == "--sizes") {
        sizes.clear();
        // Text that is not a number becomes 0. The child then prints one field, so the size is
        // reported as failed before anything is divided by it.
        for (const QByteArray &size : QByteArray(argv[2]).split(','))
            sizes.append(size.toInt());
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: sweepwell_results_bench [--sizes 1000,20000,100000]\n");
        return 2;
    }

    const QString self = QString::fromLocal8Bit(argv[0]);
    // Given to the children only: this process creates no application object and needs no display.
    const std::map<std::string, std::string> environment{{"QT_QPA_PLATFORM", "offscreen"}};
    const ChildResult base =
        runChild({self, QStringLiteral("--screen"), QStringLiteral("0")}, environment, true);
    if (base.exitStatus != 0) {
        say(QStringLiteral("the screen without items did not run"));
        return 1;
    }
    say(QStringLiteral("Results screen, one category of N items (longest stall of the "
                       "interface thread in ms; peak memory)"));
    say(QStringLiteral("baseline (no items): %1 MiB").arg(base.peakKiB / 1024.0, 0, 'f', 1));
    say(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
            .arg(QStringLiteral("items"), 8)
            .arg(QStringLiteral("expand"), 8)
            .arg(QStringLiteral("select"), 8)
            .arg(QStringLiteral("deselect"), 9)
            .arg(QStringLiteral("collapse"), 9)
            .arg(QStringLiteral("scroll"), 8)
            .arg(QStringLiteral("peak MiB"), 9)
            .arg(QStringLiteral("B/item"), 8));
    bool met = true;
    bool judged = false;
    for (int size : sizes) {
        const ChildResult result =
            runChild({self, QStringLiteral("--screen"), QString::number(size)}, environment, true);
        const QStringList figures =
            QString::fromUtf8(result.output).trimmed().split(QLatin1Char(' '));
        // The output is shown with the failure, so an "inconsistent" verdict and its timings can
        // still be read.
        if (result.exitStatus != 0 || figures.size() != 6) {
            say(QStringLiteral("%1: failed (%2)").arg(size).arg(QString::fromUtf8(result.output)));
            met = false;
            continue;
        }
        // Growth over the empty screen, in bytes. With a baseline of 80,000 KiB and a peak of
        // 160,000 KiB for 100,000 items, it is 80,000 * 1024 / 100,000 = 819 bytes.
        const double perItem = (result.peakKiB - base.peakKiB) * 1024.0 / size;
        double longest = 0;
        // The five stall figures; the sixth field is the verdict word.
        for (int i = 0; i < 5; ++i)
            longest = std::max(longest, figures.at(i).toDouble());
        // Smaller sizes are printed but not judged: fixed costs spread over few items would weigh
        // too much in the figure per item.
        if (size >= 100000) {
            judged = true;
            met &= longest < 50 && perItem < 1024;
        }
        say(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                .arg(size, 8)
                .arg(figures.at(0), 8)
                .arg(figures.at(1), 8)
                .arg(figures.at(2), 9)
                .arg(figures.at(3), 9)
                .arg(figures.at(4), 8)
                .arg(result.peakKiB / 1024.0, 9, 'f', 1)
                .arg(perItem, 8, 'f', 0));
    }
    say(QStringLiteral("goal at 100,000 items: every stall under 50 ms, under 1 KB per item: %1")
            .arg(!judged ? QStringLiteral("not measured")
                 : met   ? QStringLiteral("met")
                         : QStringLiteral("not met")));
    // The exit status does not carry the verdict: it is 0 whether the goal was met, missed or not
    // measured.
    return 0;
}

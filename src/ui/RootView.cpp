/*
 * Keeps the screen in step with the phase of AppState. Each phaseChanged signal runs
 * followPhase(), which compares the phase's key with the one on show: an equal key only passes new
 * progress text on, another key replaces the screen. On replacement a picture of the old look goes
 * to fadeFrom(), which lays it over the new screen while m_fade takes its opacity from 1 to 0. The
 * new screen is therefore in place from the start, and the overlay is only decoration that deletes
 * itself when the fade ends.
 */
#include "ui/RootView.h"

#include "core/state/AppState.h"
#include "ui/CrossFadeOverlay.h"
#include "ui/done/DoneView.h"
#include "ui/kit/Theme.h"
#include "ui/progress/CleaningView.h"
#include "ui/progress/ScanningView.h"
#include "ui/results/ResultsView.h"
#include "ui/terms/TermsGateView.h"
#include "ui/welcome/WelcomeView.h"

#include <QPainter>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace {

// Joins several lambdas into one object whose call operator is chosen by argument type, for
// std::visit. The visits below have no catch-all case, so a phase type added to the variant does
// not compile until it is handled.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Lets the compiler deduce the template arguments from the lambdas, whose types have no names to
// write.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

RootView::RootView(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_fade(new QVariantAnimation(this)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_fade->setDuration(fadeDurationMs);
    m_fade->setEasingCurve(QEasingCurve::InOutQuad);
    m_fade->setStartValue(1.0);
    m_fade->setEndValue(0.0);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        if (m_overlay)
            m_overlay->setOpacity(value.toReal());
    });
    // Reached when the fade runs to its end; a fade stopped halfway does not emit finished(),
    // which is why fadeFrom() removes the old overlay itself.
    connect(m_fade, &QVariantAnimation::finished, this, [this] {
        if (m_overlay)
            m_overlay->deleteLater();
    });

    connect(&m_state, &AppState::phaseChanged, this, &RootView::followPhase);
    // Builds the first screen. m_screen is still null, so there is nothing to grab and no fade.
    followPhase();
}

// Equal keys mean that the screen is kept: going from Results to Confirming gives 3 both times,
// while Confirming to Cleaning goes from 3 to 4 and replaces it.
int RootView::screenKey(const AppPhase &phase) {
    return std::visit(Overloaded{
                          [](const Phases::TermsGate &) { return 0; },
                          [](const Phases::Welcome &) { return 1; },
                          [](const Phases::Scanning &) { return 2; },
                          [](const Phases::Results &) { return 3; },
                          [](const Phases::Confirming &) { return 3; },
                          [](const Phases::Cleaning &) { return 4; },
                          [](const Phases::Done &) { return 5; },
                      },
                      phase);
}

QWidget *RootView::makeScreen(const AppPhase &phase) {
    return std::visit(
        Overloaded{
            [this](const Phases::TermsGate &) -> QWidget * { return new TermsGateView(m_state); },
            [this](const Phases::Welcome &) -> QWidget * { return new WelcomeView(m_state); },
            [](const Phases::Scanning &scanning) -> QWidget * {
                return new ScanningView(scanning.progressText);
            },
            // One results screen for both phases: it presents the
            // confirmation sheet over itself while the phase is confirming.
            [this](const Phases::Results &) -> QWidget * { return new ResultsView(m_state); },
            [this](const Phases::Confirming &) -> QWidget * { return new ResultsView(m_state); },
            [](const Phases::Cleaning &cleaning) -> QWidget * {
                return new CleaningView(cleaning.progressText);
            },
            [this](const Phases::Done &done) -> QWidget * {
                return new DoneView(m_state, done.freedBytes, done.failures);
            },
        },
        phase);
}

// The progress texts are handed over by value of the phase, so they must be passed on here; for
// the other phases nothing is done.
void RootView::updateScreen(const AppPhase &phase) {
    if (const auto *scanning = std::get_if<Phases::Scanning>(&phase)) {
        if (auto *view = qobject_cast<ScanningView *>(m_screen))
            view->setProgressText(scanning->progressText);
    } else if (const auto *cleaning = std::get_if<Phases::Cleaning>(&phase)) {
        if (auto *view = qobject_cast<CleaningView *>(m_screen))
            view->setProgressText(cleaning->progressText);
    }
}

void RootView::followPhase() {
    const AppPhase &phase = m_state.phase();
    const int key = screenKey(phase);
    if (key == m_screenKey && m_screen) {
        updateScreen(phase);
        return;
    }

    QPixmap outgoing;
    // The picture is taken before the old screen is removed. It includes the children of this
    // widget, so a change during a fade starts from the half-faded look. While the view is not
    // visible it stays null, and the screen changes without a fade.
    if (m_screen) {
        if (isVisible())
            outgoing = grab();
        layout()->removeWidget(m_screen);
        m_screen->hide();
        // Deleted later because the phase may have been changed from a click handler of this very
        // screen, as with the Done button of DoneView.
        m_screen->deleteLater();
    }
    m_screen = makeScreen(phase);
    m_screenKey = key;
    layout()->addWidget(m_screen);
    m_screen->show();
    ++m_screenChanges;
    if (!outgoing.isNull())
        fadeFrom(std::move(outgoing));
    // Emitted last, so that receivers already find the new screen, key and count.
    emit screenChanged(key);
}

void RootView::fadeFrom(QPixmap outgoing) {
    // start() has no effect on a running animation, so a fade in progress is stopped first; the
    // new one then begins at opacity 1 again.
    m_fade->stop();
    if (m_overlay)
        m_overlay->deleteLater();
    m_overlay = new CrossFadeOverlay(std::move(outgoing), this);
    m_overlay->setGeometry(rect());
    m_overlay->show();
    m_overlay->raise();
    m_fade->start();
}

bool RootView::isFading() const {
    return m_fade->state() == QAbstractAnimation::Running;
}

void RootView::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // Keeps the overlay over the whole view when the window is resized during a fade; the picture
    // itself is not scaled.
    if (m_overlay)
        m_overlay->setGeometry(rect());
}

// Paints the window background behind the screen, so that the picture grabbed for a fade contains
// it too.
void RootView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Theme::windowBackground());
}

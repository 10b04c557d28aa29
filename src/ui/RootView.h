#pragma once

#include "core/model/AppPhase.h"

#include <QPointer>
#include <QWidget>

class AppState;
class CrossFadeOverlay;
class QVariantAnimation;

// The window's content: exactly one screen for the current phase of
// AppState. A change of screen cross-fades over 0.25 s (ease in-out). The
// fade is keyed to the screen, not the phase: results and confirming share a
// screen (the results screen shows the confirmation sheet over itself), and
// a new progress text updates the progress screen in place.
class RootView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int fadeDurationMs = 250;

    explicit RootView(AppState &state, QWidget *parent = nullptr);

    // One integer per screen; results and confirming share one.
    static int screenKey(const AppPhase &phase);

    QWidget *currentScreen() const { return m_screen; }
    int currentScreenKey() const { return m_screenKey; }
    // How many times the screen has been replaced, and whether a fade runs.
    int screenChangeCount() const { return m_screenChanges; }
    bool isFading() const;

Q_SIGNALS:
    // A new screen has been put in place (the fade may still be running).
    void screenChanged(int key);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The one place where screens are built for a phase.
    QWidget *makeScreen(const AppPhase &phase);
    // Hands a new phase to the screen that already shows its key.
    void updateScreen(const AppPhase &phase);
    void followPhase();
    void fadeFrom(QPixmap outgoing);

    AppState &m_state;
    QWidget *m_screen = nullptr;
    int m_screenKey = -1;
    int m_screenChanges = 0;
    QPointer<CrossFadeOverlay> m_overlay;
    QVariantAnimation *m_fade;
};

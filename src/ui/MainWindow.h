#pragma once

#include <QWidget>

class AppState;
class RootView;

// The program's one window. Its content is the RootView over the program's
// one AppState, which the window creates with its content and keeps for the
// whole run. It sets no title of its own and can grow freely but never
// shrinks below 860 × 680.
class MainWindow final : public QWidget {
    Q_OBJECT

public:
    static constexpr int minimumWidth = 860;
    static constexpr int minimumHeight = 680;

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    AppState &state() const { return *m_state; }
    RootView *rootView() const { return m_root; }

private:
    AppState *m_state;
    RootView *m_root;
};

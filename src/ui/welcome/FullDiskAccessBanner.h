#pragma once

#include <QWidget>

class AppState;
class QPushButton;

// The welcome screen's card shown while the program lacks Full Disk Access:
// what is missed without it, the three steps to grant it, a button that opens
// the settings pane and one that probes again. WelcomeView decides when it
// is shown; the banner itself keeps no state.
class FullDiskAccessBanner final : public QWidget {
    Q_OBJECT

public:
    explicit FullDiskAccessBanner(AppState &state, QWidget *parent = nullptr);

    QPushButton *openSettingsButton() const { return m_openSettings; }
    QPushButton *recheckButton() const { return m_recheck; }

private:
    AppState &m_state;
    QPushButton *m_openSettings;
    QPushButton *m_recheck;
};

#pragma once

#include <QImage>
#include <QWidget>

class AppState;
class FullDiskAccessBanner;
class GradientProminentButton;
class LastCleanupLink;

// The welcome screen: the program's name and promise, the Full Disk Access
// banner while access is missing (on systems that have such a grant), and
// "Scan My Mac", and the offer to put back the last cleanup. Each time it is shown it probes Full
// Disk Access again, so a grant given in the system settings meanwhile is noticed.
class WelcomeView final : public QWidget {
    Q_OBJECT

public:
    explicit WelcomeView(AppState &state, QWidget *parent = nullptr);

    // Null while no banner is shown.
    FullDiskAccessBanner *banner() const { return m_banner; }
    GradientProminentButton *scanButton() const { return m_scan; }
    // The offer to put back the last cleanup (hidden when there is none).
    LastCleanupLink *lastCleanupLink() const { return m_lastCleanup; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateBanner();
    static QImage backdrop(QSize pixels, qreal ratio);

    AppState &m_state;
    QWidget *m_bannerSlot;
    FullDiskAccessBanner *m_banner = nullptr;
    GradientProminentButton *m_scan;
    LastCleanupLink *m_lastCleanup;
    QImage m_backdrop;
};

#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The screen of the scanning phase: the logo, a spinning indicator, "Scanning
// your Mac…", the current progress text and the read-only note. It has no
// control; the root view feeds it each new progress text.
class ScanningView final : public QWidget {
    Q_OBJECT

public:
    explicit ScanningView(const QString &progressText, QWidget *parent = nullptr);

    QString progressText() const;
    // Shown at once, without animation.
    void setProgressText(const QString &text);

private:
    QLabel *m_progress;
};

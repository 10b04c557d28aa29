#pragma once

#include <QString>
#include <QWidget>

class ElidedLabel;

// The screen of the cleaning phase: a spinning indicator, "Cleaning up…" and
// the item being removed, at most two centred lines within 480 points. It
// has no control; the root view feeds it each new progress text.
class CleaningView final : public QWidget {
    Q_OBJECT

public:
    explicit CleaningView(const QString &progressText, QWidget *parent = nullptr);

    QString progressText() const;
    void setProgressText(const QString &text);
    ElidedLabel *progressLabel() const { return m_progress; }

private:
    ElidedLabel *m_progress;
};

#pragma once

#include "core/clean/CleanRecord.h"
#include "core/clean/PutBack.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class GradientProminentButton;
class QLabel;
class QPushButton;
class QScrollArea;

// Putting a clean back, as a window-modal dialog. Shown for a record it
// first asks: it lists what goes back to where it was and what was removed
// permanently and cannot; "Put Back" returns the items (PutBack::restore)
// and the dialog then shows each item's outcome. Shown for outcomes (the
// done screen puts back at once) it only shows them.
//
// Interface thread only; a put-back is one rename per item and runs there.
class PutBackDialog final : public QDialog {
    Q_OBJECT

public:
    static constexpr int dialogWidth = 520;
    static constexpr int dialogHeight = 560;

    PutBackDialog(const CleanRecord::Record &record, QWidget *parent);
    PutBackDialog(const QList<PutBack::ItemOutcome> &outcomes, QWidget *parent);

    // "N item(s) put back." and, when some were not, how many stayed.
    static QString outcomeSummary(const QList<PutBack::ItemOutcome> &outcomes);

    // The parts of the dialog, for tests and screenshots.
    QString titleText() const;
    // One line per listed item: its name, a tab and its place or outcome.
    const QStringList &listedLines() const { return m_lines; }
    // Null once the items are put back.
    GradientProminentButton *putBackButton() const { return m_putBack; }
    QPushButton *closeButton() const { return m_close; }
    // The outcomes, after a put-back.
    const QList<PutBack::ItemOutcome> &outcomes() const { return m_outcomes; }

signals:
    // After the items were put back (whatever the outcomes).
    void putBackDone();

private:
    // A titled group of the list, its lines each a name over a detail.
    struct EntryGroup {
        QString heading;
        QColor fill;
        QList<std::pair<QString, QString>> lines;
    };

    explicit PutBackDialog(QWidget *parent);
    // Replaces the list with `groups`, one tinted box each.
    void showGroups(const QList<EntryGroup> &groups);
    void showRecord(const CleanRecord::Record &record);
    void showOutcomes(const QList<PutBack::ItemOutcome> &outcomes);
    void putBack();

    CleanRecord::Record m_record;
    QList<PutBack::ItemOutcome> m_outcomes;
    QStringList m_lines;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    QScrollArea *m_scroll = nullptr;
    GradientProminentButton *m_putBack = nullptr;
    QPushButton *m_close = nullptr;
};

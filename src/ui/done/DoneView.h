#pragma once

#include "core/model/CleanupResult.h"

#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class AppState;
class FreedSpaceNote;
class GradientProminentButton;
class QLabel;
class QPushButton;
class QVBoxLayout;
class SymbolTextLabel;
class TextEntryList;

// The screen of the `done` phase: how much was moved or removed, the items
// that could not be removed with their messages, the offer to empty the
// Trash, and the ways on: reveal the cleanup log, scan again, or return to
// the welcome screen.
//
// `freedBytes` and `failures` are the two values of the phase; the failed
// items are read from AppState::lastResults(). Interface thread only;
// `state` must outlive the view.
class DoneView final : public QWidget {
    Q_OBJECT

public:
    DoneView(AppState &state, qint64 freedBytes, int failures, QWidget *parent = nullptr);

    bool trashEmptied() const { return m_trashEmptied; }

    // The parts of the screen, for tests and screenshots.
    QString summaryText() const;
    // The measured change in free space under the summary.
    FreedSpaceNote *freedSpaceNote() const { return m_freedSpace; }
    // The failures notice; empty without failures.
    QString failuresText() const;
    // One entry per failed result, in result order: the category's name, " — "
    // and the item's name; then the message, or "unknown error" without one.
    // Control characters in names and messages are made visible (VisibleText).
    static QList<QStringList> failureEntries(const QList<CleanupResult> &results);
    // The entries the screen lists.
    const QList<QStringList> &shownFailures() const { return m_failureEntries; }
    // The list that draws them; null without failures.
    TextEntryList *failureList() const { return m_failureList; }
    // Null once the Trash has been emptied.
    GradientProminentButton *emptyTrashButton() const { return m_emptyTrash; }
    // Null until the Trash has been emptied.
    SymbolTextLabel *trashEmptiedLabel() const { return m_trashEmptiedLabel; }
    // Null when nothing of this clean is left in the Trash to put back.
    QPushButton *putBackButton() const { return m_putBack; }
    QPushButton *viewLogButton() const { return m_viewLog; }
    QPushButton *scanAgainButton() const { return m_scanAgain; }
    QPushButton *doneButton() const { return m_done; }
    // The message with the log's path, while it is shown: "View Cleanup Log"
    // shows it when neither a file browser nor the desktop's handler for
    // folders took the log.
    QMessageBox *logPathMessage() const { return m_logPathMessage; }

private:
    void emptyTrash();
    void showTrashGroup();
    void viewLog();
    void putBack();
    void dropPutBackUnlessRestorable();
    void showLogPath(const QString &path);

    AppState &m_state;
    bool m_trashEmptied = false;
    QLabel *m_summary = nullptr;
    FreedSpaceNote *m_freedSpace = nullptr;
    SymbolTextLabel *m_failuresNotice = nullptr;
    QList<QStringList> m_failureEntries;
    TextEntryList *m_failureList = nullptr;
    QWidget *m_trashGroup = nullptr;
    QVBoxLayout *m_trashLayout = nullptr;
    GradientProminentButton *m_emptyTrash = nullptr;
    QLabel *m_trashNote = nullptr;
    SymbolTextLabel *m_trashEmptiedLabel = nullptr;
    // This clean's record; empty when it moved nothing to the Trash.
    QString m_recordPath;
    QPushButton *m_putBack = nullptr;
    QPushButton *m_viewLog = nullptr;
    QPushButton *m_scanAgain = nullptr;
    QPushButton *m_done = nullptr;
    QPointer<QMessageBox> m_logPathMessage;
};

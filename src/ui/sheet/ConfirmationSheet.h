#pragma once

#include "core/state/CleanupReview.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class AppState;
class Card;
class GradientProminentButton;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TextEntryList;
class WrappingCheckBox;

// The last step before anything is removed: what is selected, per category
// and in total; every selected item that will not go through the Trash; the
// consequences of every selected category that is not safe; and the
// acknowledgements that enable "Clean Now".
//
// A window-modal sheet of 520 × 620 over the results screen, which presents
// it while the phase is `confirming` and closes it when the phase moves on:
// a native sheet where the platform has them (Platform::hasNativeSheets(),
// the Mac), elsewhere drawn inside the window over the dimmed results
// (SheetScrim).
// "Cancel" sets the phase back to `results`; "Clean Now" calls
// AppState::performClean(). Closing it by other means (Escape) only closes
// it; the results screen then sets the phase (see ResultsView).
//
// What is listed and what must be acknowledged are the rules of
// CleanupReview; the sheet only shows its review of the selection, made
// afresh whenever the selection changes. The two boxes write AppState's
// acknowledgements at each click. Interface thread only; `state` must
// outlive the sheet.
class ConfirmationSheet final : public QDialog {
    Q_OBJECT

public:
    static constexpr int sheetWidth = 520;
    static constexpr int sheetHeight = 620;

    ConfirmationSheet(AppState &state, QWidget *parent);

    // Whether the sheet is a window of its own (a native sheet); elsewhere
    // it is a child of a SheetScrim over the results.
    static bool isWindowSheet();

    // The review the sheet shows.
    const CleanupReview::Review &review() const { return m_review; }

    // The parts of the sheet, for tests and screenshots.
    QPushButton *cancelButton() const { return m_cancel; }
    GradientProminentButton *confirmButton() const { return m_confirm; }
    WrappingCheckBox *responsibilityBox() const { return m_responsibility; }
    // Null while no category that is not safe is selected.
    WrappingCheckBox *advancedBox() const { return m_advanced; }
    // Null while every selected item goes to the Trash.
    Card *permanentBox() const { return m_permanent; }
    Card *consequencesBox() const { return m_consequences; }
    // The bullet lines of the permanent-removal box, as shown.
    QStringList permanentLines() const;
    // The list that draws them; null while every selected item goes to the
    // Trash.
    TextEntryList *permanentList() const { return m_permanentList; }
    // The summary card's category lines: name and "N item(s) — size".
    QStringList summaryLines() const;
    QString totalText() const;
    QScrollArea *scrollArea() const { return m_scroll; }

private:
    void rebuildContent();
    void updateControls();
    bool canConfirm() const;

    AppState &m_state;
    QScrollArea *m_scroll = nullptr;
    QStringList m_permanentLines;
    QStringList m_summaryLines;
    QString m_totalText;
    Card *m_permanent = nullptr;
    TextEntryList *m_permanentList = nullptr;
    Card *m_consequences = nullptr;
    WrappingCheckBox *m_advanced = nullptr;
    WrappingCheckBox *m_responsibility = nullptr;
    QPushButton *m_cancel = nullptr;
    GradientProminentButton *m_confirm = nullptr;
    // The selection m_review and the content were made from.
    QList<CleanupReview::CategorySelection> m_selection;
    CleanupReview::Review m_review;
};

#pragma once

#include "core/model/CleanupItem.h"

#include <QDialog>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>

class AppState;
class CleanupCategory;
class GradientProminentButton;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TextEntryList;
class TintedBox;
class WrappingCheckBox;

// The last step before anything is removed: what is selected, per category
// and in total; every selected item that will not go through the Trash; the
// consequences of every selected category that is not safe; and the
// acknowledgements that enable "Clean Now".
//
// A window-modal sheet of 520 × 620 over the results screen, which presents
// it while the phase is `confirming` and closes it when the phase moves on:
// a Cocoa sheet on the Mac, elsewhere drawn inside the window over the
// dimmed results (SheetScrim), since other window systems have no sheets.
// "Cancel" sets the phase back to `results`; "Clean Now" calls
// AppState::performClean(). Closing it by other means (Escape) only closes
// it; the results screen then sets the phase (see ResultsView).
//
// The two boxes write AppState's acknowledgements at each click; everything
// shown is derived from the state again whenever it changes. Interface
// thread only; `state` must outlive the sheet.
class ConfirmationSheet final : public QDialog {
    Q_OBJECT

public:
    static constexpr int sheetWidth = 520;
    static constexpr int sheetHeight = 620;

    struct IrreversibleItem {
        CleanupCategory *category;
        CleanupItem item;
    };

    ConfirmationSheet(AppState &state, QWidget *parent);

    // Whether the sheet is a window of its own (a Cocoa sheet on the Mac);
    // elsewhere it is a child of a SheetScrim over the results.
    static bool isWindowSheet();

    // Every selected item whose action is anything but a move to the Trash,
    // category by category (in the order of categoriesWithSelections), in
    // item order.
    static QList<IrreversibleItem> irreversibleItems(const AppState &state);
    // The responsibility is acknowledged, and so are the consequences when a
    // category that is not safe is selected.
    static bool canConfirm(const AppState &state);

    // The parts of the sheet, for tests and screenshots.
    QPushButton *cancelButton() const { return m_cancel; }
    GradientProminentButton *confirmButton() const { return m_confirm; }
    WrappingCheckBox *responsibilityBox() const { return m_responsibility; }
    // Null while no category that is not safe is selected.
    WrappingCheckBox *advancedBox() const { return m_advanced; }
    // Null while every selected item goes to the Trash.
    TintedBox *permanentBox() const { return m_permanent; }
    TintedBox *consequencesBox() const { return m_consequences; }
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
    QList<std::pair<QList<CleanupItem>, QSet<QString>>> selectionSnapshot() const;

    AppState &m_state;
    QScrollArea *m_scroll = nullptr;
    QStringList m_permanentLines;
    QStringList m_summaryLines;
    QString m_totalText;
    TintedBox *m_permanent = nullptr;
    TextEntryList *m_permanentList = nullptr;
    TintedBox *m_consequences = nullptr;
    WrappingCheckBox *m_advanced = nullptr;
    WrappingCheckBox *m_responsibility = nullptr;
    QPushButton *m_cancel = nullptr;
    GradientProminentButton *m_confirm = nullptr;
    QList<std::pair<QList<CleanupItem>, QSet<QString>>> m_snapshot;
};

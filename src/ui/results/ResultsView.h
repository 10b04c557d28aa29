#pragma once

#include "core/model/RiskTier.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>

class AppState;
class CategoryListCanvas;
class CategoryRowView;
class CleanupCategory;
class ConfirmationSheet;
class GradientProminentButton;
class QLabel;
class QPushButton;
class QScrollArea;
class ResultsSection;
class SheetScrim;

// The screen after a scan: how much was found in how many categories, every
// category that found something as a row in its tier's section (Safe,
// Caution, Advanced, each only when it lists a category), and a footer that
// sums up the selection and leads to the review.
//
// Shown in the phases `results` and `confirming`; while the phase is
// `confirming` the screen presents the ConfirmationSheet over itself, and
// closes it when the phase moves on. When the user closes the sheet by
// other means (Escape, the window's close button) the phase goes back to
// `results` with the selection kept.
//
// The rows are kept per category and only re-ordered when the set of listed
// categories changes; a change of selection updates the footer's texts and
// nothing else here. Interface thread only; `state` must outlive the view.
class ResultsView final : public QWidget {
    Q_OBJECT

public:
    explicit ResultsView(AppState &state, QWidget *parent = nullptr);
    ~ResultsView() override;

    // The parts of the screen, for tests and screenshots.
    QString summaryText() const;
    QString selectionText() const;
    QPushButton *scanAgainButton() const { return m_scanAgain; }
    // Shown in the list's place when no category found anything.
    QWidget *emptyState() const { return m_emptyState; }
    GradientProminentButton *reviewButton() const { return m_review; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // The section of a tier; hidden while it lists no category.
    ResultsSection *section(RiskTier tier) const;
    // The row of a category; null while the category is not listed.
    CategoryRowView *row(const CleanupCategory *category) const;
    // The sheet while it is presented.
    ConfirmationSheet *sheet() const;

    // The categories of a tier that have items, in catalogue order.
    static QList<CleanupCategory *> listedCategories(const AppState &state, RiskTier tier);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void updateListing();
    void updateFooter();
    void syncSheet();
    void sheetClosed();
    void removeScrim();

    AppState &m_state;
    QLabel *m_summary = nullptr;
    QPushButton *m_scanAgain = nullptr;
    QScrollArea *m_scroll = nullptr;
    CategoryListCanvas *m_canvas = nullptr;
    std::array<ResultsSection *, 3> m_sections{};
    QWidget *m_emptyState = nullptr;
    QHash<const CleanupCategory *, CategoryRowView *> m_rows;
    QLabel *m_selection = nullptr;
    GradientProminentButton *m_review = nullptr;
    QPointer<ConfirmationSheet> m_sheet;
    QPointer<SheetScrim> m_scrim;
};

/*
 * Builds the results screen once and then keeps it in step with AppState through two signals. A
 * change runs refresh(), which matches the category rows to the listed categories and rewrites the
 * summary and footer texts; a phase change runs syncSheet(), which opens or closes the
 * confirmation sheet. The buttons only call into the state, and the screen reacts to the signals
 * that follow. m_rows holds one row per listed category, and the tier sections and the canvas hold
 * pointers to the same rows, so all three must be updated together.
 */
#include "ui/results/ResultsView.h"

#include "platform/PlatformWording.h"

#include "core/state/AppState.h"
#include "platform/Formatting.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/AppLogoImage.h"
#include "ui/kit/Divider.h"
#include "ui/kit/GradientProminentButton.h"
#include "ui/kit/Labels.h"
#include "ui/kit/ScrollRegion.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/Theme.h"
#include "ui/results/CategoryListCanvas.h"
#include "ui/results/CategoryRowView.h"
#include "ui/results/DiskLedgerView.h"
#include "ui/results/ResultsSection.h"
#include "ui/sheet/ConfirmationSheet.h"
#include "ui/sheet/SheetScrim.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int barPadding = 20;

// The header and the footer lie on the light fill that stands in for the
// platform's translucent material.
QWidget *materialBar(QWidget *parent) {
    auto *bar = new QWidget(parent);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, Theme::materialFill());
    bar->setPalette(palette);
    return bar;
}

// What the list shows when the scan found nothing: that nothing needs
// cleaning, in the middle of the list's area.
QWidget *makeEmptyState(QWidget *parent) {
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 96, 0, 0);
    layout->setSpacing(10);
    auto *symbol = new QLabel(box);
    symbol->setPixmap(Symbols::pixmap(QStringLiteral("checkmark.circle.fill"), Theme::systemGreen(),
                                      48, box->devicePixelRatioF()));
    layout->addWidget(symbol, 0, Qt::AlignHCenter);
    layout->addWidget(Labels::make(QStringLiteral("Nothing needs cleaning"),
                                   AppFont::appDisplay(TextStyle::Title3, QFont::Bold),
                                   Theme::label(), box),
                      0, Qt::AlignHCenter);
    layout->addWidget(
        Labels::make(QStringLiteral("The scan found nothing to clean in the places Sweepwell "
                                    "looks."),
                     AppFont::system(TextStyle::Subheadline), Theme::secondaryLabel(), box),
        0, Qt::AlignHCenter);
    box->hide();
    return box;
}

} // namespace

ResultsView::ResultsView(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Header.
    QWidget *header = materialBar(this);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(barPadding, barPadding, barPadding, barPadding);
    headerLayout->addWidget(new AppLogoImage(40, header));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(Labels::make(PlatformWording::current().resultsTitle,
                                   AppFont::appDisplay(TextStyle::Title2, QFont::Bold),
                                   Theme::label(), header));
    m_summary = Labels::make(QString(), AppFont::system(TextStyle::Subheadline),
                             Theme::secondaryLabel(), header);
    // The summary is a long sentence; ignoring its width hint keeps it from setting the window's
    // minimum width.
    m_summary->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titles->addWidget(m_summary);
    headerLayout->addLayout(titles, 1);
    m_scanAgain = new QPushButton(QStringLiteral("Scan Again"), header);
    m_scanAgain->setAutoDefault(false);
    connect(m_scanAgain, &QPushButton::clicked, this, [this] { m_state.startScan(); });
    headerLayout->addWidget(m_scanAgain);
    layout->addWidget(header);
    // The ledger reads the state once, in its constructor, and refresh() does not update it.
    layout->addWidget(new DiskLedgerView(m_state, this));
    layout->addWidget(new Divider(0, 0, this));

    // The list.
    m_scroll = new ScrollRegion(this);
    m_canvas = new CategoryListCanvas;
    m_canvas->setAutoFillBackground(false);
    auto *listLayout = new QVBoxLayout(m_canvas);
    listLayout->setContentsMargins(20, 20, 20, 20);
    listLayout->setSpacing(20);
    for (RiskTier tier : RiskTiers::all) {
        auto *section = new ResultsSection(tier, m_canvas);
        section->hide();
        // The tier's raw value is the index here and in section(), so it must lie between 0 and 2;
        // at() throws for anything else.
        m_sections.at(static_cast<std::size_t>(RiskTiers::rawValue(tier))) = section;
        listLayout->addWidget(section);
    }
    m_emptyState = makeEmptyState(m_canvas);
    listLayout->addWidget(m_emptyState);
    // The stretch takes up spare height, so a short list stays at the top.
    listLayout->addStretch(1);
    m_scroll->setWidget(m_canvas);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(new Divider(0, 0, this));

    // Footer.
    QWidget *footer = materialBar(this);
    auto *footerLayout = new QHBoxLayout(footer);
    footerLayout->setContentsMargins(barPadding, barPadding, barPadding, barPadding);
    m_selection = new QLabel(footer);
    m_selection->setTextFormat(Qt::PlainText);
    footerLayout->addWidget(m_selection);
    footerLayout->addStretch(1);
    m_review = new GradientProminentButton(QStringLiteral("Review & Clean Selected\u2026"),
                                           AppFont::appDisplay(TextStyle::Headline, QFont::Bold),
                                           QMargins(16, 8, 16, 8), footer);
    connect(m_review, &QPushButton::clicked, this, [this] { m_state.requestClean(); });
    footerLayout->addWidget(m_review);
    layout->addWidget(footer);

    connect(&m_state, &AppState::changed, this, &ResultsView::refresh);
    connect(&m_state, &AppState::phaseChanged, this, &ResultsView::syncSheet);
    // Fills the texts and rows that were created empty above. The sheet is left to showEvent(),
    // since syncSheet() opens it only on a visible screen.
    refresh();
}

ResultsView::~ResultsView() {
    // The sheet is a child; make sure closing it on the way out does not
    // touch the phase.
    if (m_sheet)
        m_sheet->disconnect(this);
}

// Keeps the order of state.categories(), which thereby sets the order of the rows within a
// section.
QList<CleanupCategory *> ResultsView::listedCategories(const AppState &state, RiskTier tier) {
    QList<CleanupCategory *> listed;
    for (CleanupCategory *category : state.categories()) {
        if (category->tier() == tier && !category->items().isEmpty())
            listed.append(category);
    }
    return listed;
}

ResultsSection *ResultsView::section(RiskTier tier) const {
    return m_sections.at(static_cast<std::size_t>(RiskTiers::rawValue(tier)));
}

CategoryRowView *ResultsView::row(const CleanupCategory *category) const {
    return m_rows.value(category, nullptr);
}

ConfirmationSheet *ResultsView::sheet() const {
    return m_sheet;
}

QString ResultsView::summaryText() const {
    return m_summary->text();
}

QString ResultsView::selectionText() const {
    return m_selection->text();
}

void ResultsView::refresh() {
    updateListing();
    updateFooter();
}

// Moves the row of each listed category from m_rows to `kept` and creates the missing ones, so
// whatever remains in m_rows belongs to categories no longer listed. If A and B had rows and now B
// and C are listed, B's row is reused, C's is created and A's is left over for deletion.
void ResultsView::updateListing() {
    int listedCount = 0;
    QHash<const CleanupCategory *, CategoryRowView *> kept;
    QList<CategoryRowView *> allRows;
    bool changed = false;
    for (RiskTier tier : RiskTiers::all) {
        QList<CategoryRowView *> rows;
        for (CleanupCategory *category : listedCategories(m_state, tier)) {
            CategoryRowView *row = m_rows.take(category);
            if (!row) {
                row = new CategoryRowView(*category, m_canvas);
                changed = true;
            }
            kept.insert(category, row);
            rows.append(row);
        }
        ResultsSection *tierSection = section(tier);
        // Laying out again only on a difference leaves the section alone when just the selection
        // has changed.
        if (rows != tierSection->rows()) {
            tierSection->setRows(rows);
            changed = true;
        }
        tierSection->setVisible(!rows.isEmpty());
        listedCount += static_cast<int>(rows.size());
        allRows.append(rows);
    }
    // Rows of categories that are no longer listed.
    if (!m_rows.isEmpty()) {
        changed = true;
        // Safe for the sections only at this point, because setRows() above has already taken
        // these rows out of them. Setting `changed` makes the canvas drop its old list below as
        // well.
        qDeleteAll(m_rows);
    }
    // Replaces the deleted pointers still in m_rows with the current rows.
    m_rows = std::move(kept);
    if (changed)
        m_canvas->setRows(allRows);

    m_emptyState->setVisible(listedCount == 0);
    if (listedCount == 0) {
        m_summary->setText(QStringLiteral("The scan found nothing to clean."));
        return;
    }
    m_summary->setText(Formatting::byteCount(m_state.totalFoundSize()) +
                       QStringLiteral(" found across ") + QString::number(listedCount) +
                       QStringLiteral(" categories. Nothing is selected yet \u2014 pick what "
                                      "you'd like to clean below."));
}

// Zero selected items give a quieter text and a disabled review button; one or more give the count
// and the total size.
void ResultsView::updateFooter() {
    const int count = m_state.totalSelectedCount();
    if (count >= 1) {
        m_selection->setText(QString::number(count) + QStringLiteral(" item(s) selected \u2014 ") +
                             Formatting::byteCount(m_state.totalSelectedSize()));
        m_selection->setFont(AppFont::appDisplay(TextStyle::Headline, QFont::DemiBold));
        Labels::setColor(m_selection, Theme::label());
    } else {
        m_selection->setText(QStringLiteral("Nothing selected yet"));
        m_selection->setFont(AppFont::system(TextStyle::Subheadline));
        Labels::setColor(m_selection, Theme::secondaryLabel());
    }
    m_review->setEnabled(count >= 1);
}

// A phase that turned to confirming while the screen was hidden opened no sheet, so it is checked
// again once the screen is shown.
void ResultsView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    syncSheet();
}

// Does nothing when the phase and the sheet already agree, so repeated calls are harmless:
// confirming with a sheet open, or another phase without one, matches neither branch.
void ResultsView::syncSheet() {
    const bool confirming = std::holds_alternative<Phases::Confirming>(m_state.phase());
    if (confirming && !m_sheet && isVisible()) {
        m_sheet = new ConfirmationSheet(m_state, this);
        // Connected before open(), so that every way of finishing the dialog reaches sheetClosed()
        // unless syncSheet() or the destructor has disconnected it first.
        connect(m_sheet, &QDialog::finished, this, &ResultsView::sheetClosed);
        if (!ConfirmationSheet::isWindowSheet()) {
            m_scrim = new SheetScrim(this);
            m_scrim->present(m_sheet);
        }
        m_sheet->open();
    } else if (!confirming && m_sheet) {
        // The phase moved on (Cancel, Clean Now, or anything else): close
        // the sheet without treating it as a dismissal. It may be inside
        // one of its own button handlers, so it is deleted later.
        ConfirmationSheet *sheet = m_sheet;
        // Cleared before close(), so code that runs during the closing already sees no sheet.
        m_sheet = nullptr;
        // Without this, close() would emit finished and run sheetClosed(), which is meant for a
        // dismissal by the user.
        sheet->disconnect(this);
        sheet->close();
        sheet->deleteLater();
        removeScrim();
    }
}

void ResultsView::removeScrim() {
    // The sheet, its child, is deleted on its own schedule first.
    if (m_scrim) {
        m_scrim->hide();
        // Deletion waits for the event loop, as this can run from within the sheet's own signal.
        m_scrim->deleteLater();
        m_scrim = nullptr;
    }
}

void ResultsView::sheetClosed() {
    // Closed by the platform's own means while still confirming.
    if (m_sheet) {
        m_sheet->disconnect(this);
        m_sheet->deleteLater();
        // The sheet is forgotten before the phase is set below; a call to syncSheet() that follows
        // from it then finds nothing to close.
        m_sheet = nullptr;
    }
    removeScrim();
    // Only a phase that is still confirming goes back to the results; one that has already moved
    // on is left as it is.
    if (std::holds_alternative<Phases::Confirming>(m_state.phase()))
        m_state.setPhase(Phases::Results{});
}

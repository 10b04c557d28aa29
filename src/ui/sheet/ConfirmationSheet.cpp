/*
 * Shows what a cleanup will remove and holds the button that starts it back until the review's
 * conditions are met. The constructor builds the fixed frame, rebuildContent fills the scrolling
 * part from a fresh review of the selection, and updateControls copies the acknowledgements from
 * AppState into the check boxes and enables the button. Clicks go the other way: a box writes to
 * AppState, whose changed signal leads back to updateControls. AppState is thus the one source of
 * truth, and the widgets only mirror it.
 */
#include "ui/sheet/ConfirmationSheet.h"

#include "core/state/AppState.h"
#include "platform/Formatting.h"
#include "platform/Platform.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Card.h"
#include "ui/kit/Divider.h"
#include "ui/kit/GradientProminentButton.h"
#include "ui/kit/Labels.h"
#include "ui/kit/ScrollRegion.h"
#include "ui/kit/SymbolTextLabel.h"
#include "ui/kit/TextEntryList.h"
#include "ui/kit/Theme.h"
#include "ui/kit/TierIcon.h"
#include "ui/kit/VisibleText.h"
#include "ui/kit/WrappingCheckBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Where the platform has sheets the sheet is one of its windows; elsewhere
// it is drawn inside the window, over the dimmed results (SheetScrim).
Qt::WindowFlags sheetFlags() {
    if (ConfirmationSheet::isWindowSheet())
        return Qt::Sheet;
    return Qt::Widget;
}

} // namespace

// Builds what lasts for the sheet's lifetime: title, scroll region, responsibility box and
// buttons. The first rebuildContent and updateControls calls come last because they use m_scroll,
// m_responsibility and m_confirm.
ConfirmationSheet::ConfirmationSheet(AppState &state, QWidget *parent)
    : QDialog(parent, sheetFlags())
    , m_state(state) {
    // Modality applies to windows only; where the sheet is drawn inside the window, SheetScrim
    // takes the clicks beside it instead.
    setWindowModality(Qt::WindowModal);
    setFixedSize(sheetWidth, sheetHeight);
    // Drawn inside the window it needs a face of its own.
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    layout->addWidget(Labels::make(QStringLiteral("Confirm cleanup"),
                                   AppFont::appDisplay(TextStyle::Title2, QFont::Bold),
                                   Theme::label(), this));

    m_scroll = new ScrollRegion(this);
    // The stretch gives the scroll region all height left over in the fixed-size sheet, so a long
    // selection scrolls while the responsibility box and the buttons stay in view.
    layout->addWidget(m_scroll, 1);

    auto *acknowledgement = new QVBoxLayout;
    acknowledgement->setSpacing(10);
    acknowledgement->addWidget(new Divider(0, 0, this));
    m_responsibility = new WrappingCheckBox(
        QStringLiteral("I chose everything above myself. I understand Sweepwell and its "
                       "developer are not responsible for any data loss or damage from this "
                       "cleanup."),
        AppFont::system(TextStyle::Caption), this);
    // updateControls also causes toggled when it calls setChecked. The comparison ends that round
    // trip: if the state is true and the box is set to true, toggled(true) matches the state and
    // nothing is written back.
    connect(m_responsibility, &WrappingCheckBox::toggled, this, [this](bool checked) {
        if (checked != m_state.responsibilityAcknowledged())
            m_state.setResponsibilityAcknowledged(checked);
    });
    acknowledgement->addWidget(m_responsibility);
    layout->addLayout(acknowledgement);

    auto *buttons = new QHBoxLayout;
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_state.setPhase(Phases::Results{}); });
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    m_confirm = new GradientProminentButton(QStringLiteral("Clean Now"),
                                            AppFont::appDisplay(TextStyle::Body, QFont::Bold),
                                            QMargins(14, 8, 14, 8), this);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter may then click
    // one from elsewhere in the dialog. With this off for both buttons, Enter in a check box does
    // not start the cleanup that way.
    m_confirm->setAutoDefault(false);
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        // Asks again at the moment of the click, since the enabled state only reflects the last
        // updateControls call.
        if (canConfirm())
            m_state.performClean();
    });
    buttons->addWidget(m_confirm);
    layout->addLayout(buttons);

    // A change that leaves the selection alone keeps the existing widgets and only refreshes the
    // controls. After a rebuild updateControls must still run, because the rebuild may have made a
    // new advanced box and a review with other conditions.
    connect(&m_state, &AppState::changed, this, [this] {
        if (CleanupReview::selectionOf(m_state.categories()) != m_selection)
            rebuildContent();
        updateControls();
    });
    rebuildContent();
    updateControls();
}

// Static, because sheetFlags needs the answer while the QDialog base is being constructed, before
// any member exists.
bool ConfirmationSheet::isWindowSheet() {
    return Platform::current().hasNativeSheets();
}

// Reads both acknowledgements from the state and not from the boxes, so it also works while
// m_advanced is null. Which of them count is decided by the review.
bool ConfirmationSheet::canConfirm() const {
    return m_review.canConfirm(m_state.responsibilityAcknowledged(),
                               m_state.advancedAcknowledged());
}

// Holds the lines of the last rebuild; empty when every selected item goes to the Trash.
QStringList ConfirmationSheet::permanentLines() const {
    return m_permanentLines;
}

QStringList ConfirmationSheet::summaryLines() const {
    return m_summaryLines;
}

QString ConfirmationSheet::totalText() const {
    return m_totalText;
}

// What the scrolling part shows depends only on the items and selections;
// the acknowledgements change far more often and only touch the controls.
void ConfirmationSheet::rebuildContent() {
    // Taken together with the review from the same categories; the changed handler compares
    // against it to tell whether the content is out of date.
    m_selection = CleanupReview::selectionOf(m_state.categories());
    m_review = CleanupReview::review(m_state.categories());
    m_permanentLines.clear();
    m_summaryLines.clear();
    // These point into the old content, which setWidget deletes at the end. The cards are made
    // only when needed, so without the reset a pointer could go on naming a deleted widget.
    m_permanent = nullptr;
    m_permanentList = nullptr;
    m_consequences = nullptr;
    m_advanced = nullptr;

    // Has no parent while it is being filled; the scroll region takes ownership in setWidget.
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(16);

    // Summary card.
    auto *card = new Card(14, 12, content);
    QVBoxLayout *cardLayout = card->contentLayout();
    cardLayout->setSpacing(6);
    cardLayout->addWidget(Labels::make(QStringLiteral("You're about to clean:"),
                                       AppFont::appDisplay(TextStyle::Headline, QFont::DemiBold),
                                       Theme::label(), card));
    const QFont rowFont = AppFont::system(TextStyle::Subheadline);
    // Every figure is worked out once per change of the selection.
    qint64 totalSize = 0;
    // as_const keeps the loop from detaching, and so copying, the shared Qt list.
    for (const CleanupCategory *category : std::as_const(m_review.selectedCategories)) {
        // Read once for both the row and the total, so the two rest on the same figure: rows of
        // 300 and 200 bytes add 500 to the total.
        const qint64 selectedSize = category->selectedSize();
        totalSize += selectedSize;
        auto *line = new QHBoxLayout;
        line->addWidget(TierIcon::dot(category->tier(), card));
        line->addWidget(Labels::make(category->name(), rowFont, Theme::label(), card));
        line->addStretch(1);
        // Counts the selected items, not all items of the category: 3 selected of 10 reads "3
        // item(s)" followed by their size.
        const QString detail = QString::number(category->selectedIDs().size()) +
                               QStringLiteral(" item(s) \u2014 ") +
                               Formatting::byteCount(selectedSize);
        line->addWidget(Labels::make(detail, rowFont, Theme::secondaryLabel(), card));
        cardLayout->addLayout(line);
        // The tab keeps apart in one string what the row shows as two labels.
        m_summaryLines.append(category->name() + QLatin1Char('\t') + detail);
    }
    cardLayout->addWidget(new Divider(0, 0, card));
    auto *total = new QHBoxLayout;
    total->addWidget(Labels::make(QStringLiteral("Total"),
                                  AppFont::system(TextStyle::Body, QFont::Bold), Theme::label(),
                                  card));
    total->addStretch(1);
    m_totalText = Formatting::byteCount(totalSize);
    total->addWidget(Labels::make(m_totalText, AppFont::system(TextStyle::Body, QFont::Bold),
                                  Theme::accent(), card));
    cardLayout->addLayout(total);
    stack->addWidget(card);

    // Items that do not go through the Trash.
    const QList<CleanupReview::PermanentItem> &permanent = m_review.permanentItems;
    // With no permanent items the card is left out and m_permanent and m_permanentList stay null,
    // which callers of their accessors must expect.
    if (!permanent.isEmpty()) {
        m_permanent = new Card(Theme::withOpacity(Theme::systemRed(), 0.08), 12, 12, content);
        QVBoxLayout *box = m_permanent->contentLayout();
        box->setSpacing(6);
        box->addWidget(
            new SymbolTextLabel(QStringLiteral("exclamationmark.octagon.fill"),
                                QStringLiteral("These are permanent \u2014 not moved to Trash"),
                                AppFont::appDisplay(TextStyle::Headline, QFont::DemiBold),
                                Theme::systemRed(), true, m_permanent));
        const QFont caption = AppFont::system(TextStyle::Caption);
        QList<QStringList> entries;
        entries.reserve(permanent.size());
        for (const CleanupReview::PermanentItem &entry : permanent) {
            // An item shown as "Cache" in a category "Logs" becomes "• Cache (Logs)". The same
            // string goes to the list and to m_permanentLines, so the accessor matches what the
            // list was given.
            const QString text = QStringLiteral("\u2022 ") +
                                 VisibleText::of(entry.item.displayName) + QStringLiteral(" (") +
                                 entry.category->name() + QLatin1Char(')');
            m_permanentLines.append(text);
            entries.append({text});
        }
        // One list for every line, however many: 6 apart, as the box spaces
        // its parts.
        m_permanentList = new TextEntryList({{caption, Theme::label()}}, 0, 6, m_permanent);
        m_permanentList->setAccessibleName(QStringLiteral("Removed permanently"));
        m_permanentList->setEntries(entries);
        box->addWidget(m_permanentList);
        box->addWidget(Labels::wrapping(
            QStringLiteral("Everything else you selected will be moved to the Trash, so it's "
                           "recoverable until you empty it."),
            caption, Theme::secondaryLabel(), m_permanent));
        stack->addWidget(m_permanent);
    }

    // Consequences of what is not safe.
    const QList<CleanupCategory *> &nonSafe = m_review.nonSafeCategories;
    // The advanced box lives inside this card, so a selection of safe categories alone has neither
    // the card nor the box.
    if (!nonSafe.isEmpty()) {
        m_consequences = new Card(Theme::withOpacity(Theme::systemOrange(), 0.08), 12, 12, content);
        QVBoxLayout *box = m_consequences->contentLayout();
        box->setSpacing(8);
        box->addWidget(
            new SymbolTextLabel(QStringLiteral("exclamationmark.triangle.fill"),
                                QStringLiteral("Please read before continuing"),
                                AppFont::appDisplay(TextStyle::Headline, QFont::DemiBold),
                                Theme::systemOrange(), true, m_consequences));
        for (const CleanupCategory *category : nonSafe) {
            auto *block = new QVBoxLayout;
            block->setSpacing(2);
            block->addWidget(Labels::make(category->name(),
                                          AppFont::system(TextStyle::Subheadline, QFont::Bold),
                                          Theme::label(), m_consequences));
            block->addWidget(Labels::wrapping(category->ifYouDeleteIt(),
                                              AppFont::system(TextStyle::Caption), Theme::label(),
                                              m_consequences));
            box->addLayout(block);
        }
        box->addSpacing(4);
        // Each rebuild makes a new box, so a tick given earlier is not carried over by the widget;
        // updateControls restores it from the state.
        m_advanced = new WrappingCheckBox(
            QStringLiteral("I've read the above and I understand what I'm about to remove."),
            AppFont::system(TextStyle::Subheadline), m_consequences);
        // The connection ends with the box when a later rebuild deletes it. The comparison stops
        // the same round trip as for the responsibility box.
        connect(m_advanced, &WrappingCheckBox::toggled, this, [this](bool checked) {
            if (checked != m_state.advancedAcknowledged())
                m_state.setAdvancedAcknowledged(checked);
        });
        box->addWidget(m_advanced);
        stack->addWidget(m_consequences);
    }
    // Takes up spare height below the cards, so a short selection stays at the top and the cards
    // are not stretched.
    stack->addStretch(1);

    // Replacing the scroll area's widget deletes the previous one.
    m_scroll->setWidget(content);
}

// Brings the controls in line with the state. It may run at any changed signal, so it touches a
// box only when its tick differs, and skips the advanced box while there is none.
void ConfirmationSheet::updateControls() {
    if (m_advanced && m_advanced->isChecked() != m_state.advancedAcknowledged())
        m_advanced->setChecked(m_state.advancedAcknowledged());
    if (m_responsibility->isChecked() != m_state.responsibilityAcknowledged())
        m_responsibility->setChecked(m_state.responsibilityAcknowledged());
    m_confirm->setEnabled(canConfirm());
}

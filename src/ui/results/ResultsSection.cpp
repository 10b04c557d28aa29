/*
 * Lays out one tier's heading once, in the constructor, and then swaps the category rows below it
 * through setRows(). The heading's symbol, label and colour come from TierLook, its description
 * from the switch here. The section keeps plain pointers to its rows in m_rows, so a row must stay
 * alive until a later setRows() call has dropped it.
 */
#include "ui/results/ResultsSection.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Labels.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/Theme.h"
#include "ui/kit/TierLook.h"
#include "ui/results/CategoryRowView.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ResultsSection::ResultsSection(RiskTier tier, QWidget *parent)
    : QWidget(parent)
    , m_tier(tier)
    , m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(10);

    const QColor color = TierLook::color(tier);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(6);
    auto *symbol = new QLabel(this);
    const QFont textFont = AppFont::system(TextStyle::Body);
    symbol->setPixmap(
        Symbols::pixmap(TierLook::symbol(tier), color, textFont.pixelSize(), devicePixelRatioF()));
    heading->addWidget(symbol);
    heading->addWidget(Labels::make(TierLook::label(tier),
                                    AppFont::appDisplay(TextStyle::Title3, QFont::Bold),
                                    Theme::label(), this));
    QLabel *text = Labels::make(descriptionText(), AppFont::system(TextStyle::Caption),
                                Theme::secondaryLabel(), this);
    // The long description gives way when space is short, instead of setting a minimum width for
    // the list.
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    heading->addWidget(text, 1);
    m_layout->addLayout(heading);
}

QString ResultsSection::description(RiskTier tier) {
    switch (tier) {
    case RiskTier::Safe:
        return QStringLiteral("Regenerated automatically. Essentially always fine to clear.");
    case RiskTier::Caution:
        return QStringLiteral(
            "Regenerable, but clearing it may cost you time, bandwidth, or re-syncing.");
    case RiskTier::Advanced:
        return QStringLiteral(
            "Real data lives here. Only clear this if you understand exactly what it is.");
    }
    return {};
}

QString ResultsSection::descriptionText() const {
    return QStringLiteral("\u2014 ") + description(m_tier);
}

void ResultsSection::setRows(const QList<CategoryRowView *> &rows) {
    // The comparison includes the order, so the same rows in a new order are laid out again.
    if (rows == m_rows)
        return;
    // All old rows leave the layout first, so adding the new ones puts them below the heading in
    // the given order.
    for (CategoryRowView *row : std::as_const(m_rows))
        m_layout->removeWidget(row);
    m_rows = rows;
    for (CategoryRowView *row : rows) {
        row->setParent(this);
        m_layout->addWidget(row);
        // Qt hides a widget when it moves to a new parent, so it has to be shown again.
        row->show();
    }
}

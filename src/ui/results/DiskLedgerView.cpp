/*
 * Builds the strip under the results header once, during construction: it asks DiskLedger for the
 * bars, keeps them in m_bars, and stacks a title, a DiskLedgerBar and a legend for each. The
 * static text functions need only a DiskBar. The legend takes its entries from
 * DiskLedgerBar::parts(), so its names, sizes and colours come from the same list that describes
 * the bar.
 */
#include "ui/results/DiskLedgerView.h"

#include "core/state/AppState.h"
#include "platform/Formatting.h"
#include "platform/Platform.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Labels.h"
#include "ui/kit/Theme.h"
#include "ui/results/DiskLedgerBar.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int sidePadding = 20;
constexpr int bottomPadding = 14;

// `color` as it shows over the strip's fill, without transparency: rich
// text drops a colour's alpha, which would turn the free space's faint grey
// black.
QColor opaqueOnStrip(const QColor &color) {
    // Blends twice: the fill over the window background gives the colour behind the text, then
    // `color` goes over that. Each channel is top * alpha + bottom * (1 - alpha), so black at
    // alpha 0.1 over white gives 0 * 0.1 + 1 * 0.9 = 0.9.
    const QColor fill = Theme::materialFill();
    const QColor base = Theme::windowBackground();
    auto over = [](qreal top, qreal alpha, qreal bottom) {
        return top * alpha + bottom * (1 - alpha);
    };
    QColor below;
    below.setRgbF(static_cast<float>(over(fill.redF(), fill.alphaF(), base.redF())),
                  static_cast<float>(over(fill.greenF(), fill.alphaF(), base.greenF())),
                  static_cast<float>(over(fill.blueF(), fill.alphaF(), base.blueF())));
    QColor shown;
    shown.setRgbF(static_cast<float>(over(color.redF(), color.alphaF(), below.redF())),
                  static_cast<float>(over(color.greenF(), color.alphaF(), below.greenF())),
                  static_cast<float>(over(color.blueF(), color.alphaF(), below.blueF())));
    return shown;
}

} // namespace

DiskLedgerView::DiskLedgerView(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state) {
    // It continues the header, on the same light fill.
    setAutoFillBackground(true);
    QPalette fill = palette();
    fill.setColor(QPalette::Window, Theme::materialFill());
    setPalette(fill);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(sidePadding, 0, sidePadding, bottomPadding);
    m_layout->setSpacing(10);
    build();
}

QString DiskLedgerView::titleText(const DiskBar &bar) {
    return bar.volume.name + QStringLiteral(" \u2014 ") +
           Formatting::byteCount(bar.capacityBytes()) +
           (bar.holdsHome ? QStringLiteral(", holds your home folder")
                          : QStringLiteral(", holds some of the finds"));
}

QString DiskLedgerView::legendText(const DiskBar &bar) {
    QStringList entries;
    for (const DiskLedgerBar::Part &part : DiskLedgerBar::parts(bar)) {
        if (part.bytes <= 0)
            continue;
        // Escaping comes before the spaces are replaced; the other way round, the ampersand of
        // each non-breaking space would itself be escaped and shown as text. The non-breaking
        // spaces hold a dot and its text together, so the legend wraps between entries.
        entries.append(QStringLiteral("<span style=\"color:%1\">\u25CF</span>&nbsp;%2")
                           .arg(opaqueOnStrip(part.color).name(QColor::HexRgb),
                                DiskLedgerBar::partText(part).toHtmlEscaped().replace(
                                    QStringLiteral(" "), QStringLiteral("&nbsp;"))));
    }
    return entries.join(QStringLiteral(" &nbsp; "));
}

// Adds to the layout and to m_barWidgets without clearing either, so it must run only once.
void DiskLedgerView::build() {
    m_bars = DiskLedger::bars(m_state.disks().atScanEnd, Platform::current().homeDirectory(),
                              DiskLedger::foundItems(m_state.categories()));
    for (const DiskBar &bar : std::as_const(m_bars)) {
        auto *block = new QVBoxLayout;
        block->setSpacing(4);
        QLabel *title = Labels::make(titleText(bar), AppFont::system(TextStyle::Caption),
                                     Theme::secondaryLabel(), this);
        // With the width hint ignored, a long disk name cannot force the window wider.
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        block->addWidget(title);
        auto *barWidget = new DiskLedgerBar(bar, this);
        m_barWidgets.append(barWidget);
        block->addWidget(barWidget);
        auto *legend = new QLabel(legendText(bar), this);
        legend->setTextFormat(Qt::RichText);
        legend->setWordWrap(true);
        legend->setFont(AppFont::system(TextStyle::Caption2));
        Labels::setColor(legend, Theme::secondaryLabel());
        block->addWidget(legend);
        m_layout->addLayout(block);
    }
    // No disk answered in time: no ledger at all.
    if (m_bars.isEmpty())
        hide();
}

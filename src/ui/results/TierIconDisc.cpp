#include "ui/results/TierIconDisc.h"

#include "ui/results/TierPresentation.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"

#include <QPainter>

TierIconDisc::TierIconDisc(const QString &symbol, RiskTier tier, QWidget *parent)
    : QWidget(parent)
    , m_symbol(symbol)
    , m_tier(tier) {
    setFixedSize(side, side);
}

void TierIconDisc::paintEvent(QPaintEvent *) {
    const QColor color = TierPresentation::color(m_tier);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::withOpacity(color, 0.15));
    painter.drawEllipse(QRectF(0, 0, side, side));
    // The symbol in its semibold weight: the outline icons drawn a touch
    // heavier would need a second icon set, so the regular stroke stands in.
    const qreal offset = (side - symbolSize) / 2.0;
    painter.drawPixmap(QPointF(offset, offset),
                       Symbols::pixmap(m_symbol, color, symbolSize, devicePixelRatioF()));
}

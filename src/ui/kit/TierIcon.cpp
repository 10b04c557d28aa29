#include "ui/kit/TierIcon.h"

#include "ui/kit/Symbols.h"
#include "ui/kit/TierLook.h"

#include <QPainter>

TierIcon::TierIcon(RiskTier tier, int side, const QString &symbol, QWidget *parent)
    : QWidget(parent)
    , m_tier(tier)
    , m_symbol(symbol) {
    setFixedSize(side, side);
}

TierIcon *TierIcon::disc(const QString &symbol, RiskTier tier, QWidget *parent) {
    return new TierIcon(tier, discSide, symbol, parent);
}

TierIcon *TierIcon::dot(RiskTier tier, QWidget *parent) {
    return new TierIcon(tier, dotSide, QString(), parent);
}

void TierIcon::paintEvent(QPaintEvent *) {
    const QColor color = TierLook::color(m_tier);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_symbol.isEmpty() ? color : TierLook::tint(m_tier));
    painter.drawEllipse(QRectF(rect()));
    if (m_symbol.isEmpty())
        return;
    // The symbol in its semibold weight: the outline icons drawn a touch
    // heavier would need a second icon set, so the regular stroke stands in.
    const qreal offset = (width() - discSymbolSize) / 2.0;
    painter.drawPixmap(QPointF(offset, offset),
                       Symbols::pixmap(m_symbol, color, discSymbolSize, devicePixelRatioF()));
}

/*
 * Paints a fixed-size capsule with a symbol and a word, both chosen by TierLook from the tier
 * given at construction. sizeHint and paintEvent add up the same paddings, symbol size and font
 * metrics, so a change to one needs the same change in the other.
 */
#include "ui/kit/TierBadge.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/TierLook.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int horizontalPadding = 7;
constexpr int verticalPadding = 3;
constexpr int symbolSpacing = 3;

} // namespace

TierBadge::TierBadge(RiskTier tier, QWidget *parent)
    : QWidget(parent)
    , m_tier(tier) {
    setFont(AppFont::appDisplay(TextStyle::Caption2, QFont::Bold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString TierBadge::text() const {
    return TierLook::label(m_tier);
}

int TierBadge::symbolSize() const {
    // The symbol is as tall as the font's pixel size. This needs a font sized in pixels, since
    // pixelSize() is -1 for one sized in points.
    return font().pixelSize();
}

QSize TierBadge::sizeHint() const {
    const QFontMetrics metrics(font());
    // With a symbol of 10 and a text 30 wide, the width is 7 + 10 + 3 + 30 + 7 = 57.
    return {horizontalPadding + symbolSize() + symbolSpacing + metrics.horizontalAdvance(text()) +
                horizontalPadding,
            verticalPadding + metrics.height() + verticalPadding};
}

void TierBadge::paintEvent(QPaintEvent *) {
    const QColor color = TierLook::color(m_tier);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    const QRectF frame(rect());
    // A radius of half the height turns both ends into half circles.
    capsule.addRoundedRect(frame, frame.height() / 2.0, frame.height() / 2.0);
    painter.fillPath(capsule, TierLook::tint(m_tier));

    const QFontMetrics metrics(font());
    const int symbol = symbolSize();
    const qreal symbolTop = (height() - symbol) / 2.0;
    painter.drawPixmap(
        QPointF(horizontalPadding, symbolTop),
        Symbols::pixmap(TierLook::symbol(m_tier), color, symbol, devicePixelRatioF()));
    painter.setPen(color);
    painter.setFont(font());
    // The text starts after the padding, symbol and gap that sizeHint counted, and has one spare
    // pixel of width.
    const QRect textRect(horizontalPadding + symbol + symbolSpacing, verticalPadding,
                         metrics.horizontalAdvance(text()) + 1, metrics.height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
}

/*
 * Draws the card look with a caller's painter and attaches its shadow to a widget. paint fills the
 * rounded shape and then leaves the line to paintOutline, which can also be called alone for
 * another colour. Both restore the painter's state.
 */
#include "ui/CardStyle.h"

#include "ui/Theme.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace {

// The 1-point line sits on the card's edge, inside its rectangle.
QRectF strokeRect(const QRectF &rect) {
    // A 1-point pen reaches half a point to each side: for a width of 100 the line runs from 0.5
    // to 99.5 and covers 0 to 100.
    return rect.adjusted(0.5, 0.5, -0.5, -0.5);
}

} // namespace

void CardStyle::paint(QPainter &painter, const QRectF &rect, qreal corner) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(rect, corner, corner);
    painter.fillPath(shape, Theme::materialFill());
    painter.restore();
    paintOutline(painter, rect, corner, Theme::labelAt(outlineOpacity));
}

void CardStyle::paintOutline(QPainter &painter, const QRectF &rect, qreal corner,
                             const QColor &color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(strokeRect(rect), corner - 0.5, corner - 0.5);
    painter.restore();
}

QGraphicsDropShadowEffect *CardStyle::installShadow(QWidget *widget, qreal opacity,
                                                    qreal blurRadius, qreal offsetY) {
    auto *shadow = new QGraphicsDropShadowEffect(widget);
    shadow->setColor(Theme::withOpacity(Qt::black, opacity));
    shadow->setBlurRadius(blurRadius);
    shadow->setOffset(0, offsetY);
    // The widget owns the effect and deletes any earlier one.
    widget->setGraphicsEffect(shadow);
    return shadow;
}

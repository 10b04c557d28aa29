/*
 * Paints a rounded box behind a vertical layout, in one of two looks. The constructor settles
 * which: without a tint the card counts as raised and casts a shadow, and with one it is a flat
 * fill. Painting asks isRaised() each time and then adds the optional extra outline on top.
 */
#include "ui/kit/Card.h"

#include "ui/kit/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

void fill(QPainter &painter, const QRectF &rect, qreal corner, const QColor &color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(rect, corner, corner);
    painter.fillPath(shape, color);
    painter.restore();
}

// A 1-point line on the card's edge, inside its rectangle.
void outline(QPainter &painter, const QRectF &rect, qreal corner, const QColor &color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.0));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on its path, so moving the path in by half a point keeps the whole line
    // inside `rect`. The radius shrinks by the same half: with corner 18 the path has 17.5 and the
    // line's outer edge is back at 18.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), corner - 0.5, corner - 0.5);
    painter.restore();
}

} // namespace

Card::Card(int padding, int corner, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_corner(corner) {
    m_layout->setContentsMargins(padding, padding, padding, padding);
    m_layout->setSpacing(0);
    Shadow::cast(this, shadow);
}

// `tint` must be a valid colour, since isRaised() tells the two looks apart by its validity alone.
Card::Card(const QColor &tint, int padding, int corner, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_corner(corner)
    , m_tint(tint) {
    m_layout->setContentsMargins(padding, padding, padding, padding);
    m_layout->setSpacing(0);
}

void Card::setExtraOutline(const QColor &color) {
    m_extraOutline = color;
    update();
}

// Static and free of widget state; the helpers save and restore the painter, so the caller's pen,
// brush and hints survive.
void Card::paintRaised(QPainter &painter, const QRectF &rect, qreal corner) {
    fill(painter, rect, corner, Theme::materialFill());
    outline(painter, rect, corner, Theme::labelAt(outlineOpacity));
}

void Card::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    if (isRaised())
        paintRaised(painter, QRectF(rect()), m_corner);
    else
        fill(painter, QRectF(rect()), m_corner, m_tint);
    // Follows the same path as the raised card's own outline, so it covers that line instead of
    // sitting beside it.
    if (m_extraOutline.isValid())
        outline(painter, QRectF(rect()), m_corner, m_extraOutline);
}

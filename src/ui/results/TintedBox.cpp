/*
 * Paints a rounded rectangle in one colour behind the widgets that callers add to its vertical
 * layout.
 */
#include "ui/results/TintedBox.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

TintedBox::TintedBox(const QColor &fill, int corner, int padding, int spacing, QWidget *parent)
    : QWidget(parent)
    , m_fill(fill)
    , m_corner(corner)
    , m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(padding, padding, padding, padding);
    m_layout->setSpacing(spacing);
}

void TintedBox::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The shape covers the whole widget; padding only insets the layout, so it never shrinks the
    // painted box.
    shape.addRoundedRect(QRectF(rect()), m_corner, m_corner);
    painter.fillPath(shape, m_fill);
}

/*
 * Draws a fixed one-point line that stretches with its width, less an inset on each side.
 */
#include "ui/kit/Divider.h"

#include "ui/kit/Theme.h"

#include <QPainter>

Divider::Divider(int leading, int trailing, QWidget *parent)
    : QWidget(parent)
    , m_leading(leading)
    , m_trailing(trailing) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(1);
}

QSize Divider::sizeHint() const {
    return {m_leading + m_trailing, 1};
}

void Divider::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // With insets of 12 and 12, a width of 300 leaves 276; a width of 20 leaves 0 and nothing is
    // drawn.
    painter.fillRect(QRect(m_leading, 0, qMax(0, width() - m_leading - m_trailing), 1),
                     Theme::separator());
}

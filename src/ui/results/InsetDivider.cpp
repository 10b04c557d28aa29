/*
 * Draws a one-pixel-high separator line, inset from the left and right edges by two fixed margins.
 */
#include "ui/results/InsetDivider.h"

#include "ui/Theme.h"

#include <QPainter>

InsetDivider::InsetDivider(int leading, int trailing, QWidget *parent)
    : QWidget(parent)
    , m_leading(leading)
    , m_trailing(trailing) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(1);
}

QSize InsetDivider::sizeHint() const {
    return {m_leading + m_trailing, 1};
}

void InsetDivider::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // Insets of 20 and 20 in a width of 30 give 0, not -10.
    painter.fillRect(QRect(m_leading, 0, qMax(0, width() - m_leading - m_trailing), 1),
                     Theme::separator());
}

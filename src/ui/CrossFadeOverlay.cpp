/*
 * Draws a stored picture at an adjustable opacity: setOpacity() keeps the value and schedules a
 * repaint, and paintEvent() applies it to the picture, drawn unscaled from the top left corner.
 */
#include "ui/CrossFadeOverlay.h"

#include <QPainter>

CrossFadeOverlay::CrossFadeOverlay(QPixmap outgoing, QWidget *parent)
    : QWidget(parent)
    , m_outgoing(std::move(outgoing)) {
    // The picture only; clicks go to the new screen underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

void CrossFadeOverlay::setOpacity(qreal opacity) {
    m_opacity = opacity;
    update();
}

void CrossFadeOverlay::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    painter.drawPixmap(0, 0, m_outgoing);
}

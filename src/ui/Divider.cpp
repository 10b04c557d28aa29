/*
 * Fills a strip 1 high, free to widen with its layout, in the separator colour.
 */
#include "ui/Divider.h"

#include "ui/Theme.h"

#include <QPainter>

Divider::Divider(QWidget *parent)
    : QWidget(parent) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Divider::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Theme::separator());
}

/*
 * Gives a group of widgets a padded card by pairing a vertical layout with the painting and shadow
 * of CardStyle. The colour set through setExtraOutline is kept until the repaint it requests,
 * where it is drawn last and so covers the regular outline.
 */
#include "ui/CardFrame.h"

#include "ui/CardStyle.h"

#include <QPainter>
#include <QVBoxLayout>

CardFrame::CardFrame(int padding, int corner, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_corner(corner) {
    m_layout->setContentsMargins(padding, padding, padding, padding);
    m_layout->setSpacing(0);
    CardStyle::installShadow(this, shadowOpacity, shadowBlur, shadowOffsetY);
}

void CardFrame::setExtraOutline(const QColor &color) {
    m_extraOutline = color;
    update();
}

void CardFrame::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    CardStyle::paint(painter, QRectF(rect()), m_corner);
    if (m_extraOutline.isValid())
        CardStyle::paintOutline(painter, QRectF(rect()), m_corner, m_extraOutline);
}

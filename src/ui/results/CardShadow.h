#pragma once

#include <QRectF>

class QPainter;

// Draws the soft shadow of a rounded card onto the widget behind the card.
//
// The category rows cast their shadow this way rather than through a
// QGraphicsDropShadowEffect: an effect renders the whole widget, children
// included, into an off-screen image and blurs it on every repaint, which an
// open category of hundreds of lines makes slow. Here the blurred rounded
// rectangle is made once per look and stretched to each card in nine slices.
namespace CardShadow {

// The shadow of a card of corner radius `corner` that fills `card`: black at
// `opacity`, blurred by `blurRadius`, moved `offsetY` points down. Reaches
// margin(blurRadius) beyond the moved card on every side.
void paint(QPainter &painter, const QRectF &card, qreal corner, qreal opacity, qreal blurRadius,
           qreal offsetY);

int margin(qreal blurRadius);

} // namespace CardShadow

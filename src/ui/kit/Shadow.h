#pragma once

#include <QRectF>

class QGraphicsDropShadowEffect;
class QWidget;

class QPainter;

// The soft shadow of a rounded card, in one look (Look) wherever it is drawn.
//
// Painted, a blurred rounded rectangle is made once per look and stretched
// to each card in nine slices. A QGraphicsDropShadowEffect instead renders
// the widget, children included, into an off-screen image and blurs it on
// every repaint, which an open category of hundreds of lines makes slow.
//
// Cards that lie side by side in a list (the category rows) and the sheet
// have their shadows painted by the widget behind them. A card that stands
// alone (Card) casts its own with cast(), the same look through a graphics
// effect: it is redrawn rarely and holds few widgets.
namespace Shadow {

// Black at `opacity`, blurred by `blur`, moved `offsetY` points down.
struct Look {
    qreal opacity;
    qreal blur;
    qreal offsetY;
};

// How far the shadow of `look` reaches beyond the moved card on every side.
int margin(qreal blur);
// How far it reaches beyond the card itself on any side.
int reach(const Look &look);

// Paints the shadow of a card of corner radius `corner` that fills `card`.
void paint(QPainter &painter, const QRectF &card, qreal corner, const Look &look);

// Has `widget` (a lone card) cast the shadow of `look` through a graphics
// effect, which also follows the shape of what the widget draws.
QGraphicsDropShadowEffect *cast(QWidget *widget, const Look &look);

} // namespace Shadow

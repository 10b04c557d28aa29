#pragma once

#include <QColor>
#include <QRectF>

class QGraphicsDropShadowEffect;
class QPainter;
class QWidget;

// The card look shared by the screens: a rounded rectangle with the light
// translucent fill that stands in for the platform's regular material, a
// 1-point outline in the label colour at 7 %, and a soft black shadow.
//
// Use CardFrame for a padded card around a group of widgets (the look called
// cardStyle(padding:corner:): shadow black 6 %, blur 10, 4 down). A widget
// that draws its own card with another shadow (the category row: 5 %, 8, 3
// down) calls paint() in its paintEvent and installs its own shadow().
namespace CardStyle {

inline constexpr qreal outlineOpacity = 0.07;

// Fill and outline of a card of corner radius `corner` filling `rect`.
void paint(QPainter &painter, const QRectF &rect, qreal corner);
// An extra outline over a card (the Full Disk Access banner's orange one).
void paintOutline(QPainter &painter, const QRectF &rect, qreal corner, const QColor &color);

// Installs a drop shadow of black at `opacity` with the given blur radius,
// `offsetY` points downwards, on `widget` (which takes ownership).
QGraphicsDropShadowEffect *installShadow(QWidget *widget, qreal opacity, qreal blurRadius,
                                         qreal offsetY);

} // namespace CardStyle

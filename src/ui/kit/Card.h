#pragma once

#include "ui/kit/Shadow.h"

#include <QColor>
#include <QRectF>
#include <QWidget>

class QPainter;
class QVBoxLayout;

// A group of widgets on a rounded rectangle of corner radius `corner`, with
// `padding` on all four edges around a vertical layout for the content.
//
// A raised card (the look called cardStyle(padding:corner:)) has the light
// translucent fill that stands in for the platform's regular material, a
// 1-point outline in the label colour at 7 % and a shadow of black 6 %,
// blur 10, 4 down. A tinted box is filled with one colour, without outline
// or shadow (the sheet's red and orange boxes, the done screen's failure
// list, the put-back groups).
//
//   auto *card = new Card(16, 18);
//   card->contentLayout()->setSpacing(10);
//   card->contentLayout()->addWidget(new QLabel(…));
//
// A widget that draws its own card (the category row) calls paintRaised() in
// its paintEvent and has its shadow painted by the widget behind it.
class Card final : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal outlineOpacity = 0.07;
    static constexpr Shadow::Look shadow{0.06, 10, 4};

    // A raised card.
    Card(int padding, int corner, QWidget *parent = nullptr);
    // A tinted box filled with `tint`.
    Card(const QColor &tint, int padding, int corner, QWidget *parent = nullptr);

    QVBoxLayout *contentLayout() const { return m_layout; }
    int corner() const { return m_corner; }
    bool isRaised() const { return !m_tint.isValid(); }
    // The fill of a tinted box; invalid for a raised card.
    const QColor &tint() const { return m_tint; }

    // A second outline drawn over the card (invalid colour: none).
    void setExtraOutline(const QColor &color);

    // The fill and outline of a raised card of corner radius `corner` that
    // fills `rect`.
    static void paintRaised(QPainter &painter, const QRectF &rect, qreal corner);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_layout;
    int m_corner;
    QColor m_tint;
    QColor m_extraOutline;
};

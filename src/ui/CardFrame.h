#pragma once

#include <QColor>
#include <QWidget>

class QVBoxLayout;

// A card around a group of widgets (the look called cardStyle(padding:corner:)):
// `padding` on all four edges, then the card of CardStyle with corner radius
// `corner`, outlined, with a shadow of black 6 %, blur 10, 4 down.
//
//   auto *card = new CardFrame(16, 18);
//   card->contentLayout()->setSpacing(10);
//   card->contentLayout()->addWidget(new QLabel(…));
class CardFrame final : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal shadowOpacity = 0.06;
    static constexpr qreal shadowBlur = 10;
    static constexpr qreal shadowOffsetY = 4;

    CardFrame(int padding, int corner, QWidget *parent = nullptr);

    // The vertical layout inside the padding, for the card's content.
    QVBoxLayout *contentLayout() const { return m_layout; }
    int corner() const { return m_corner; }

    // A second outline drawn over the card (invalid colour: none).
    void setExtraOutline(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_layout;
    int m_corner;
    QColor m_extraOutline;
};

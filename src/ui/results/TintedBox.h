#pragma once

#include <QColor>
#include <QWidget>

class QVBoxLayout;

// A group of widgets on a rounded rectangle filled with one colour (the
// sheet's red and orange boxes, the done screen's failure list), with
// `padding` on all edges around the content.
class TintedBox final : public QWidget {
    Q_OBJECT

public:
    TintedBox(const QColor &fill, int corner, int padding, int spacing, QWidget *parent = nullptr);

    QVBoxLayout *contentLayout() const { return m_layout; }
    const QColor &fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
    int m_corner;
    QVBoxLayout *m_layout;
};

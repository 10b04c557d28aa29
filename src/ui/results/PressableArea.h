#pragma once

#include <QWidget>

// A region that reacts to a click anywhere inside it, its empty space
// included, except on child controls that take the click themselves (check
// boxes, buttons). Labels inside pass their clicks on to it.
//
// A click is a left-button press and release both inside the region.
class PressableArea final : public QWidget {
    Q_OBJECT

public:
    explicit PressableArea(QWidget *parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

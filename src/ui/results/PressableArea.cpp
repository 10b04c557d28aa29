/*
 * Turns a left press and a later release inside the area into one clicked signal, with m_pressed
 * linking the two events.
 */
#include "ui/results/PressableArea.h"

#include <QMouseEvent>

PressableArea::PressableArea(QWidget *parent)
    : QWidget(parent) {}

void PressableArea::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    event->accept();
}

void PressableArea::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton || !m_pressed) {
        event->ignore();
        return;
    }
    // A release outside also ends the press, but emits nothing.
    m_pressed = false;
    event->accept();
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

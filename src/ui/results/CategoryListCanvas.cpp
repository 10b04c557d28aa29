/*
 * Paints the shadows under the category cards, because a card cannot paint outside its own
 * rectangle. setRows puts an event filter on each row; when a row moves, resizes, appears or
 * hides, the filter asks for a repaint, and paintEvent works out each shadow's place afresh from
 * the row itself.
 */
#include "ui/results/CategoryListCanvas.h"

#include "ui/kit/Shadow.h"
#include "ui/results/CategoryRowView.h"

#include <QEvent>
#include <QPainter>
#include <QPaintEvent>

CategoryListCanvas::CategoryListCanvas(QWidget *parent)
    : QWidget(parent) {}

void CategoryListCanvas::setRows(const QList<CategoryRowView *> &rows) {
    for (const auto &row : std::as_const(m_rows)) {
        // Null if the row has been deleted since it was set.
        if (row)
            row->removeEventFilter(this);
    }
    m_rows.clear();
    for (CategoryRowView *row : rows) {
        m_rows.append(row);
        row->installEventFilter(this);
    }
    update();
}

bool CategoryListCanvas::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // The whole canvas, since the shadow has to vanish from the old place as well as appear at
        // the new one.
        update();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void CategoryListCanvas::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    const int reach = Shadow::reach(CategoryRowView::shadow);
    for (const auto &row : std::as_const(m_rows)) {
        if (!row || !row->isVisibleTo(this))
            continue;
        // Mapped through the parents in between, as a row need not be a direct child.
        const QRect card(row->mapTo(this, QPoint(0, 0)), row->size());
        if (!card.adjusted(-reach, -reach, reach, reach).intersects(event->rect()))
            continue;
        Shadow::paint(painter, QRectF(card), CategoryRowView::cornerRadius,
                      CategoryRowView::shadow);
    }
}

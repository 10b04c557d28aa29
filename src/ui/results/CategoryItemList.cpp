/*
 * Shows a category's items as a list at its full height, leaving all scrolling to a surrounding
 * scroll area. The view tracks which row is pressed and which box is hovered, and the delegate
 * reads both while painting; toggling itself is done by the delegate when the base class passes
 * events on. If all items are actionable, rows share one height and the list's height is a
 * multiplication; otherwise each row is measured. A model reset clears the tracked rows and makes
 * this choice again.
 */
#include "ui/results/CategoryItemList.h"

#include "ui/results/CategoryItemDelegate.h"
#include "ui/results/CategoryItemModel.h"

#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

CategoryItemList::CategoryItemList(CategoryItemModel &model, const QString &categoryName,
                                   QWidget *parent)
    : QListView(parent)
    , m_model(model)
    , m_delegate(new CategoryItemDelegate(this)) {
    setAccessibleName(QStringLiteral("Items: ") + categoryName);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setResizeMode(QListView::Adjust);
    setSpacing(0);
    // Without tracking, moves arrive only while a button is held, and the hover look would not
    // follow the pointer.
    setMouseTracking(true);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setItemDelegate(m_delegate);
    // The model is neither copied nor owned, so it has to outlive the list.
    setModel(&m_model);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &CategoryItemList::itemsReplaced);
    // The first content came with no reset signal, so the same setup is run once by hand.
    itemsReplaced();
}

void CategoryItemList::itemsReplaced() {
    // Row numbers from before the reset may now name other items or none.
    m_pressedRow = -1;
    m_hoveredBoxRow = -1;
    setUniformItemSizes(m_model.allActionable());
    updateGeometry();
}

int CategoryItemList::heightForWidth(int width) const {
    const int rows = m_model.rowCount();
    // Needed because the formula below would give -1 for no rows.
    if (rows == 0)
        return 0;
    if (uniformItemSizes()) {
        // Every line but the last has its divider below it.
        const qint64 line = CategoryItemDelegate::verticalPadding * 2 + m_delegate->lineHeight() +
                            CategoryItemDelegate::dividerHeight;
        // With lines of 31, three rows take 31 * 3 - 1 = 92. The 64-bit product cannot overflow
        // for huge lists before it is capped at Qt's largest widget size.
        return static_cast<int>(
            qMin<qint64>(QWIDGETSIZE_MAX, line * rows - CategoryItemDelegate::dividerHeight));
    }
    // Lines whose names wrap: only short lists of held items have them.
    int height = 0;
    for (int row = 0; row < rows; ++row)
        height += m_delegate->rowHeight(m_model.index(row), width);
    return height;
}

QSize CategoryItemList::sizeHint() const {
    // Before the first layout the width can be tiny, and names wrapped to it would ask for far too
    // much height.
    const int width = qMax(this->width(), 200);
    return {width, heightForWidth(width)};
}

QSize CategoryItemList::minimumSizeHint() const {
    // Lets the width shrink freely; the fixed vertical policy still holds the height to
    // sizeHint().
    return {0, 0};
}

QRect CategoryItemList::lineRect(int row) const {
    return visualRect(m_model.index(row));
}

QRect CategoryItemList::checkBoxRect(int row) const {
    return m_delegate->checkBoxRect(lineRect(row));
}

QRect CategoryItemList::nameRect(int row) const {
    return m_delegate->nameRect(m_model.index(row), lineRect(row));
}

QString CategoryItemList::shownName(int row) const {
    return m_delegate->shownName(m_model.index(row), lineRect(row).width());
}

void CategoryItemList::updateRow(int row) {
    if (row >= 0)
        update(m_model.index(row));
}

void CategoryItemList::setHoveredBoxRow(int row) {
    // Moves within one box, or outside all boxes, cause no repaint.
    if (row == m_hoveredBoxRow)
        return;
    const int previous = m_hoveredBoxRow;
    m_hoveredBoxRow = row;
    // Both rows are repainted, one to lose the highlight and one to gain it; updateRow() skips -1.
    updateRow(previous);
    updateRow(row);
}

void CategoryItemList::mouseMoveEvent(QMouseEvent *event) {
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    const bool overBox = index.isValid() &&
                         m_delegate->checkBoxRect(visualRect(index)).contains(pos) &&
                         (m_model.flags(index) & Qt::ItemIsUserCheckable);
    setHoveredBoxRow(overBox ? index.row() : -1);
    QListView::mouseMoveEvent(event);
}

void CategoryItemList::leaveEvent(QEvent *event) {
    setHoveredBoxRow(-1);
    QListView::leaveEvent(event);
}

void CategoryItemList::mousePressEvent(QMouseEvent *event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid() &&
        (m_model.flags(index) & Qt::ItemIsUserCheckable)) {
        // Set for a press anywhere on a checkable line, not just on its box, because the delegate
        // treats the whole line as the click target.
        m_pressedRow = index.row();
        updateRow(m_pressedRow);
    }
    QListView::mousePressEvent(event);
}

void CategoryItemList::mouseReleaseEvent(QMouseEvent *event) {
    // Copied before clearing, so the row can be repainted with its box no longer sunken. This
    // comes before the base class, whose handling can toggle the item.
    const int pressed = m_pressedRow;
    m_pressedRow = -1;
    updateRow(pressed);
    QListView::mouseReleaseEvent(event);
}

void CategoryItemList::resizeEvent(QResizeEvent *event) {
    QListView::resizeEvent(event);
    // Lines whose names wrap change height with the width.
    if (!uniformItemSizes())
        updateGeometry();
}

void CategoryItemList::wheelEvent(QWheelEvent *event) {
    // The list does not scroll; the results screen's region does.
    event->ignore();
}

void CategoryItemList::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    QListView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    // The keyboard moved to a line: bring it into the scrolling region's view.
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        // Stops at the nearest scroll area. The list itself is a scroll area of another class, and
        // the search starts at its parent.
        if (auto *area = qobject_cast<QScrollArea *>(ancestor)) {
            const QRect line = lineRect(current.row());
            const QPoint centre = mapTo(area->widget(), line.center());
            // The vertical margin is a whole line on each side of the centre: for a line of 31
            // that shows the line itself and about 15 more above and below.
            area->ensureVisible(centre.x(), centre.y(), 0, line.height());
            break;
        }
    }
}

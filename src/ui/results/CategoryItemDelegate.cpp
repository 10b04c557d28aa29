/*
 * Measures, paints and handles input for one line of the item list without creating a widget for
 * it. Sizes start from the font and the check box size taken in the constructor; nameLeft(),
 * nameWidth() and lineHeight() build on them, and sizeHint(), the rectangle getters and paint()
 * share these helpers so that measured and drawn positions agree. Hover and press looks are read
 * from the CategoryItemList being painted, while editorEvent() keeps its own pressed row to decide
 * what counts as a click. A click or key ends in the model's toggle().
 */
#include "ui/results/CategoryItemDelegate.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/TextEntryList.h"
#include "ui/kit/Theme.h"
#include "ui/results/CategoryItemList.h"
#include "ui/results/CategoryItemModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>

#include <cmath>

namespace {

// An actionable line spaces its parts by 12; a non-actionable one by the
// platform's default spacing.
constexpr int actionableSpacing = 12;
constexpr int defaultSpacing = 8;

bool isActionable(const QModelIndex &index) {
    return index.data(CategoryItemModel::ActionableRole).toBool();
}

bool isLast(const QModelIndex &index) {
    return index.row() + 1 >= index.model()->rowCount(index.parent());
}

} // namespace

CategoryItemDelegate::CategoryItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_font(AppFont::system(TextStyle::Subheadline)) {
    // The size a check box without a label asks for in this font, as the
    // style measures it.
    QCheckBox probe;
    // Set before the size is asked for, since the style's answer depends on the font.
    probe.setFont(m_font);
    m_boxSize = probe.sizeHint();
}

int CategoryItemDelegate::spacing(bool actionable) const {
    return actionable ? actionableSpacing : defaultSpacing;
}

int CategoryItemDelegate::nameLeft(bool actionable) const {
    // With a box 16 wide the name starts at 12 + 16 + 12 = 40, which is also dividerIndent;
    // without a box it starts at 12.
    return actionable ? horizontalPadding + m_boxSize.width() + actionableSpacing
                      : horizontalPadding;
}

int CategoryItemDelegate::lineHeight() const {
    return qMax(QFontMetrics(m_font).height(), m_boxSize.height());
}

int CategoryItemDelegate::nameWidth(const QModelIndex &index, int width) const {
    // Name, flexible space and size: between the name and the size lie the
    // spacing on both sides of the (possibly empty) flexible space.
    const bool actionable = isActionable(index);
    const int size = QFontMetrics(m_font).horizontalAdvance(
        index.data(CategoryItemModel::SizeTextRole).toString());
    // For a width of 400, a box 16 wide and a size text 50 wide, an actionable name gets 400 - 40
    // - 24 - 50 - 12 = 274, and a non-actionable one 400 - 12 - 16 - 50 - 12 = 310. A list too
    // narrow for the fixed parts gives 0 instead of a negative width.
    return qMax(0,
                width - nameLeft(actionable) - 2 * spacing(actionable) - size - horizontalPadding);
}

int CategoryItemDelegate::wrappedHeight(const QString &text, int width) const {
    QTextLayout layout(text, m_font);
    // Rounded up, because a fractional height cut to an integer would clip the last line of text.
    return static_cast<int>(std::ceil(TextEntryList::wrapText(layout, width)));
}

int CategoryItemDelegate::rowHeight(const QModelIndex &index, int width) const {
    int content = lineHeight();
    if (!isActionable(index)) {
        content = qMax(QFontMetrics(m_font).height(),
                       wrappedHeight(index.data().toString(), nameWidth(index, width)));
    }
    // With a line height of 18 this gives 6 + 18 + 6 + 1 = 31, and 30 for the last row.
    // CategoryItemList adds up these values for its own height, so a change here must keep to what
    // paint() draws.
    return verticalPadding + content + verticalPadding + (isLast(index) ? 0 : dividerHeight);
}

QSize CategoryItemDelegate::sizeHint(const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const {
    // Lines span the list: the width is the list's, the height follows it.
    // The last line's height includes no divider only in lists of mixed
    // lines; a list of equal lines (every one with a box) takes one height
    // for all and leaves the last line's divider undrawn.
    const int width = option.widget ? option.widget->width() : option.rect.width();
    const auto *list = qobject_cast<const CategoryItemList *>(option.widget);
    // This height includes the divider for all rows; CategoryItemList::heightForWidth() takes one
    // divider off the total to match.
    if (list && list->uniformItemSizes())
        return {width, verticalPadding + lineHeight() + verticalPadding + dividerHeight};
    return {width, rowHeight(index, width)};
}

QRect CategoryItemDelegate::checkBoxRect(const QRect &rect) const {
    // lineHeight() is at least the box height, so the offset that centres the box is never
    // negative.
    const int top = rect.top() + verticalPadding + (lineHeight() - m_boxSize.height()) / 2;
    return {QPoint(rect.left() + horizontalPadding, top), m_boxSize};
}

QRect CategoryItemDelegate::nameRect(const QModelIndex &index, const QRect &rect) const {
    // Works back from the row's height instead of wrapping the name again, so it relies on the row
    // having been sized by sizeHint(). The lower bound of lineHeight() covers a rectangle that is
    // too short or empty.
    const int content = rect.height() - 2 * verticalPadding - (isLast(index) ? 0 : dividerHeight);
    return {rect.left() + nameLeft(isActionable(index)), rect.top() + verticalPadding,
            nameWidth(index, rect.width()), qMax(lineHeight(), content)};
}

QString CategoryItemDelegate::shownName(const QModelIndex &index, int width) const {
    const QString name = index.data().toString();
    if (!isActionable(index))
        return name;
    // Cutting in the middle keeps the start of a file name and its extension readable.
    return QFontMetrics(m_font).elidedText(name, Qt::ElideMiddle, nameWidth(index, width));
}

void CategoryItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const {
    painter->save();
    painter->setFont(m_font);
    const QRect &rect = option.rect;
    const bool actionable = isActionable(index);
    const QRect name = nameRect(index, rect);
    // In a uniform list the last row's rectangle still has room for a divider, so an actionable
    // line places its size text and divider by lineHeight() and not by the rectangle.
    const int line = actionable ? lineHeight() : name.height();
    const QRect lineRect(rect.left(), rect.top() + verticalPadding, rect.width(), line);

    if (actionable) {
        const auto *list = qobject_cast<const CategoryItemList *>(option.widget);
        QStyleOptionButton box;
        box.rect = checkBoxRect(rect);
        box.palette = option.palette;
        box.fontMetrics = QFontMetrics(m_font);
        box.direction = Qt::LeftToRight;
        // Styles can keep animation state per style object. One list paints many boxes, so none is
        // given, and rows cannot share such state.
        box.styleObject = nullptr;
        box.state = QStyle::State_Enabled;
        // Only window-wide flags are copied as a group. The row's own mouse-over flag is left out
        // because it would light the box when the pointer is anywhere on the line; hover comes
        // from hoveredBoxRow() instead.
        box.state |= option.state & (QStyle::State_Active | QStyle::State_Window |
                                     QStyle::State_KeyboardFocusChange);
        box.state |= index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked
                         ? QStyle::State_On
                         : QStyle::State_Off;
        const bool pressed = list && list->pressedRow() == index.row();
        box.state |= pressed ? QStyle::State_Sunken : QStyle::State_Raised;
        if (list && list->hoveredBoxRow() == index.row())
            box.state |= QStyle::State_MouseOver;
        if (option.state & QStyle::State_HasFocus)
            box.state |= QStyle::State_HasFocus;
        // Without a widget in the option, the application's style draws the box.
        QStyle *style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_CheckBox, &box, painter, option.widget);
    }

    painter->setPen(Theme::label());
    if (actionable) {
        painter->drawText(name, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextForceLeftToRight,
                          shownName(index, rect.width()));
    } else {
        QTextLayout layout(index.data().toString(), m_font);
        // Wraps at the same width that rowHeight() measured with, then centres the text block
        // within the line.
        const qreal textHeight = TextEntryList::wrapText(layout, name.width());
        layout.draw(painter, QPointF(name.left(), name.top() + (line - textHeight) / 2.0));
    }

    const QString size = index.data(CategoryItemModel::SizeTextRole).toString();
    const int sizeWidth = QFontMetrics(m_font).horizontalAdvance(size);
    painter->setPen(Theme::secondaryLabel());
    // QRect::right() is left + width - 1, hence the added 1. For a row from 0 with width 400 and a
    // text 50 wide, the text starts at 399 + 1 - 12 - 50 = 338 and ends 12 short of the edge.
    painter->drawText(
        QRect(rect.right() + 1 - horizontalPadding - sizeWidth, lineRect.top(), sizeWidth, line),
        Qt::AlignRight | Qt::AlignVCenter, size);

    if (!isLast(index)) {
        // Lies just under the bottom padding: with a line of 18 it is at offset 30, the last pixel
        // row of a row 31 high.
        painter->fillRect(QRect(rect.left() + dividerIndent,
                                rect.top() + verticalPadding * 2 + line,
                                qMax(0, rect.width() - dividerIndent), dividerHeight),
                          Theme::separator());
    }
    painter->restore();
}

bool CategoryItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                       const QStyleOptionViewItem &, const QModelIndex &index) {
    // Returning false leaves the event to the view. That happens for other models and for
    // non-actionable lines, which therefore cannot be toggled by mouse or key.
    auto *items = qobject_cast<CategoryItemModel *>(model);
    if (!items || !isActionable(index))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends this in place of the second press, so it must record the row too; otherwise the
    // second release would find no pressed row and toggle nothing.
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // A double click is two clicks: each toggles.
        m_pressedRow = index.row();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Compared before the pressed row is cleared: a press on row 3 released on row 5 toggles
        // neither. Clearing it before toggle() also means one press can count only once.
        const bool click = mouse->button() == Qt::LeftButton && m_pressedRow == index.row();
        m_pressedRow = -1;
        if (click)
            items->toggle(index.row());
        return click;
    }
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Space && key->key() != Qt::Key_Select)
            return false;
        items->toggle(index.row());
        return true;
    }
    default:
        return false;
    }
}

#pragma once

#include <QFont>
#include <QSize>
#include <QStyledItemDelegate>

// Draws one item line of a category's item list (CategoryItemList) and
// turns clicks and the space bar into selection changes.
//
// An actionable line is a platform check box, the name on one line (shortened
// in the middle when it does not fit) and the size, with padding 12 left and
// right and 6 top and bottom, parts spaced by 12. A non-actionable line has no
// box, parts spaced by 8, and its name wraps onto as many lines as it needs.
// Every line but the last has a divider at its bottom, indented 40 so that it
// starts under the name.
//
// The box is drawn by the style exactly as a QCheckBox draws itself (hover,
// press and keyboard focus included), so the lines look as they would with one
// check box widget each, without one widget per item.
class CategoryItemDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int horizontalPadding = 12;
    static constexpr int verticalPadding = 6;
    static constexpr int dividerIndent = 40;
    static constexpr int dividerHeight = 1;

    explicit CategoryItemDelegate(QObject *parent = nullptr);

    const QFont &font() const { return m_font; }
    // The height of an actionable line without its divider.
    int lineHeight() const;
    // The height of a line with its divider, for a list `width` wide.
    int rowHeight(const QModelIndex &index, int width) const;

    // Where the parts of the line in `rect` lie.
    QRect checkBoxRect(const QRect &rect) const;
    QRect nameRect(const QModelIndex &index, const QRect &rect) const;
    // The name as drawn in a line of `width`.
    QString shownName(const QModelIndex &index, int width) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    int spacing(bool actionable) const;
    int nameLeft(bool actionable) const;
    int nameWidth(const QModelIndex &index, int width) const;
    int wrappedHeight(const QString &text, int width) const;

    QFont m_font;
    QSize m_boxSize;
    // The row the left button went down on, so a click is a press and a
    // release on the same line.
    int m_pressedRow = -1;
};

#pragma once

#include <QListView>

class CategoryItemDelegate;
class CategoryItemModel;

// The item lines of an open category row: a list view over the category's
// CategoryItemModel, drawn by CategoryItemDelegate.
//
// The list never scrolls itself: it is as tall as its lines and lies inside
// the results screen's scrolling region, which shows the part in view; only
// that part is ever painted. When every item has a box, every line is equally
// high and the list never measures its lines one by one, so 100,000 items
// open, select and scroll as quickly as ten. Interface thread only.
class CategoryItemList final : public QListView {
    Q_OBJECT

public:
    CategoryItemList(CategoryItemModel &model, const QString &categoryName,
                     QWidget *parent = nullptr);

    CategoryItemModel &itemModel() const { return m_model; }
    CategoryItemDelegate &delegate() const { return *m_delegate; }

    // The line of item `row` and its parts, in the viewport's coordinates
    // (the list has no frame: the viewport covers it).
    QRect lineRect(int row) const;
    QRect checkBoxRect(int row) const;
    QRect nameRect(int row) const;
    // The name as drawn at the current width.
    QString shownName(int row) const;

    // For the delegate: the line whose box is pressed or under the mouse,
    // or -1.
    int pressedRow() const { return m_pressedRow; }
    int hoveredBoxRow() const { return m_hoveredBoxRow; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void itemsReplaced();
    void setHoveredBoxRow(int row);
    void updateRow(int row);

    CategoryItemModel &m_model;
    CategoryItemDelegate *m_delegate;
    int m_pressedRow = -1;
    int m_hoveredBoxRow = -1;
};

#pragma once

#include "core/model/CleanupItem.h"

#include <QString>
#include <QWidget>

class QCheckBox;

// One item's line in an expanded category row, with the divider below it
// (indented 40, so that it starts under the name) unless it is the last.
//
// An actionable item has a platform check box, its name on one line
// shortened in the middle when it does not fit, and its size; a click
// anywhere on the line outside the box asks for the item's selection to be
// toggled. A non-actionable item has no box, its name wraps, and the line
// takes no clicks.
//
// The line draws its name and size itself instead of holding labels: a
// category can list hundreds of items, and one widget per line (plus its
// box) keeps opening such a category quick.
class CategoryItemLine final : public QWidget {
    Q_OBJECT

public:
    static constexpr int horizontalPadding = 12;
    static constexpr int verticalPadding = 6;
    static constexpr int dividerIndent = 40;

    CategoryItemLine(const CleanupItem &item, bool selected, bool showsDivider,
                     QWidget *parent = nullptr);

    const CleanupItem &item() const { return m_item; }
    // Null for a non-actionable item.
    QCheckBox *checkBox() const { return m_box; }
    bool showsDivider() const { return m_showsDivider; }
    // Ticks or clears the box without reporting a click.
    void setSelected(bool selected);

    // The name and the size as drawn at the current width.
    QString shownName() const;
    QString shownSize() const { return m_size; }
    // The rectangle the name is drawn in, for a click on it.
    QRect nameRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

Q_SIGNALS:
    // A click on the line outside its box.
    void lineClicked(const QString &itemID);
    // The box was ticked (true) or cleared (false) by the user.
    void boxClicked(const QString &itemID, bool checked);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int spacing() const;
    int nameLeft() const;
    int nameWidth(int width) const;
    int sizeWidth() const;
    int contentHeight(int width) const;

    CleanupItem m_item;
    QString m_size;
    QCheckBox *m_box = nullptr;
    bool m_showsDivider;
    bool m_pressed = false;
};

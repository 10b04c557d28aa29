#pragma once

#include <QPointer>
#include <QWidget>

// Where the window system has no sheets (everywhere but the Mac), the
// confirmation sheet is presented the way a Mac sheet looks: the window's
// content dimmed behind it, the sheet hanging from the top edge, centred,
// with a shadow, and nothing behind it reachable until it closes.
//
// The scrim covers its parent (the results screen) and follows its size; the
// sheet is its child. Clicks on the dimmed part go nowhere.
class SheetScrim final : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal dimOpacity = 0.25;

    explicit SheetScrim(QWidget *parent);

    // Places `sheet` (made a child of the scrim) and shows both.
    void present(QWidget *sheet);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void place();

    QPointer<QWidget> m_sheet;
};

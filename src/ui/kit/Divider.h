#pragma once

#include <QWidget>

// A 1-point hairline in Theme::separator(): the divider between regions of a
// screen, drawn across the width it is given less `leading` on the left and
// `trailing` on the right (the open category row's list divider sits 12 in
// from both sides).
class Divider final : public QWidget {
    Q_OBJECT

public:
    explicit Divider(int leading = 0, int trailing = 0, QWidget *parent = nullptr);

    int leading() const { return m_leading; }
    int trailing() const { return m_trailing; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_leading;
    int m_trailing;
};

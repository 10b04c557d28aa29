#pragma once

#include <QWidget>

// A horizontal hairline across the width it is given, in Theme::separator():
// the platform's divider between regions of a screen.
class Divider final : public QWidget {
    Q_OBJECT

public:
    explicit Divider(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

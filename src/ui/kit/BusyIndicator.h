#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// The platform's indeterminate progress indicator: a wheel of spokes that
// turns while the indicator is visible, tinted with one colour. The large
// control size is 32 × 32.
class BusyIndicator final : public QWidget {
    Q_OBJECT

public:
    static constexpr int largeSize = 32;

    explicit BusyIndicator(const QColor &tint, int size = largeSize, QWidget *parent = nullptr);

    bool isSpinning() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QColor m_tint;
    int m_step = 0;
    QVariantAnimation *m_spin;
};

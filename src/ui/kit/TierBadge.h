#pragma once

#include "core/model/RiskTier.h"

#include <QWidget>

// The tier's label with its symbol before it, bold, in the tier colour, on a
// capsule of the tier colour at 15 %; 7 points of padding left and right, 3
// above and below.
class TierBadge final : public QWidget {
    Q_OBJECT

public:
    explicit TierBadge(RiskTier tier, QWidget *parent = nullptr);

    RiskTier tier() const { return m_tier; }
    QString text() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int symbolSize() const;

    RiskTier m_tier;
};

#pragma once

#include "core/model/RiskTier.h"

#include <QString>
#include <QWidget>

// The category row's icon: a 32 × 32 circle of the tier colour at 15 % with
// the category's symbol centred on it, 14 points, in the tier colour.
class TierIconDisc final : public QWidget {
    Q_OBJECT

public:
    static constexpr int side = 32;
    static constexpr int symbolSize = 14;

    TierIconDisc(const QString &symbol, RiskTier tier, QWidget *parent = nullptr);

    const QString &symbol() const { return m_symbol; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    RiskTier m_tier;
};

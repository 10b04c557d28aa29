#pragma once

#include "core/model/RiskTier.h"

#include <QString>
#include <QWidget>

// A tier's round mark. The category row's icon is a disc of the tier's tint,
// 32 × 32, with the category's symbol centred on it, 14 points, in the tier
// colour; the sheet's summary lines mark each category with a dot, 8 × 8,
// filled with the tier colour.
class TierIcon final : public QWidget {
    Q_OBJECT

public:
    static constexpr int discSide = 32;
    static constexpr int discSymbolSize = 14;
    static constexpr int dotSide = 8;

    static TierIcon *disc(const QString &symbol, RiskTier tier, QWidget *parent = nullptr);
    static TierIcon *dot(RiskTier tier, QWidget *parent = nullptr);

    RiskTier tier() const { return m_tier; }
    // The symbol on a disc; empty on a dot.
    const QString &symbol() const { return m_symbol; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TierIcon(RiskTier tier, int side, const QString &symbol, QWidget *parent);

    RiskTier m_tier;
    QString m_symbol;
};

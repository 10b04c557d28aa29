#pragma once

#include "core/model/RiskTier.h"

#include <QColor>
#include <QString>

// How a risk tier is shown wherever it appears (the category rows' badges and
// icons, the results screen's section headings, the disk ledger, the
// confirmation sheet's dots): its label, its symbol name (see Symbols), its
// colour, and the tint of that colour the badges and icons sit on.
//
//   safe      "Safe"      checkmark.seal.fill            green
//   caution   "Caution"   exclamationmark.triangle.fill  orange
//   advanced  "Advanced"  exclamationmark.octagon.fill   red
namespace TierLook {

inline constexpr qreal tintOpacity = 0.15;

QString label(RiskTier tier);
QString symbol(RiskTier tier);
QColor color(RiskTier tier);
// color() at tintOpacity.
QColor tint(RiskTier tier);

} // namespace TierLook

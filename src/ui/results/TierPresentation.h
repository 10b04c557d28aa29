#pragma once

#include "core/model/RiskTier.h"

#include <QColor>
#include <QString>

// How a risk tier is shown wherever it appears (the category rows' badges and
// icon discs, the results screen's section headings, the confirmation
// sheet's dots): its label, its symbol name (see Symbols) and its colour.
//
//   safe      "Safe"      checkmark.seal.fill            green
//   caution   "Caution"   exclamationmark.triangle.fill  orange
//   advanced  "Advanced"  exclamationmark.octagon.fill   red
namespace TierPresentation {

QString label(RiskTier tier);
QString symbol(RiskTier tier);
QColor color(RiskTier tier);

} // namespace TierPresentation

/*
 * Maps a risk tier to its text, symbol name and colour through three independent switches, so a
 * new tier needs a case in each.
 */
#include "ui/results/TierPresentation.h"

#include "ui/Theme.h"

QString TierPresentation::label(RiskTier tier) {
    // Without a default case, compilers can warn here about a tier left out.
    switch (tier) {
    case RiskTier::Safe:
        return QStringLiteral("Safe");
    case RiskTier::Caution:
        return QStringLiteral("Caution");
    case RiskTier::Advanced:
        return QStringLiteral("Advanced");
    }
    return {};
}

QString TierPresentation::symbol(RiskTier tier) {
    switch (tier) {
    case RiskTier::Safe:
        return QStringLiteral("checkmark.seal.fill");
    case RiskTier::Caution:
        return QStringLiteral("exclamationmark.triangle.fill");
    case RiskTier::Advanced:
        return QStringLiteral("exclamationmark.octagon.fill");
    }
    // Reached only by a value outside the listed tiers; it yields a null string.
    return {};
}

QColor TierPresentation::color(RiskTier tier) {
    switch (tier) {
    case RiskTier::Safe:
        return Theme::systemGreen();
    case RiskTier::Caution:
        return Theme::systemOrange();
    case RiskTier::Advanced:
        return Theme::systemRed();
    }
    return Theme::label();
}

/*
 * Finds the tier by searching RiskTiers::all, so a raw value of 7 gives none.
 */
#include "core/model/RiskTier.h"

std::optional<RiskTier> RiskTiers::fromRaw(int raw) {
    for (RiskTier tier : all) {
        if (rawValue(tier) == raw)
            return tier;
    }
    return std::nullopt;
}

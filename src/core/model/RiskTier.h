#pragma once

#include <array>
#include <optional>

// How risky a kind of data is to remove. Ordered by raw value.
enum class RiskTier : int {
    Safe = 0,
    Caution = 1,
    Advanced = 2,
};

namespace RiskTiers {

// Every tier, in ascending order.
inline constexpr std::array<RiskTier, 3> all{RiskTier::Safe, RiskTier::Caution, RiskTier::Advanced};

// The tier with the given raw value; none for any value other than 0, 1 or 2.
std::optional<RiskTier> fromRaw(int raw);

constexpr int rawValue(RiskTier tier) {
    return static_cast<int>(tier);
}

} // namespace RiskTiers

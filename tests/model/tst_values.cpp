/*
 * Pins down the value semantics of three small model types. Risk tiers must convert to and from
 * raw numbers and compare in rising order, cleanup items are equal by id alone, and app phases are
 * equal only when both the phase and its payload match.
 */
#include "core/model/AppPhase.h"
#include "core/model/CleanupItem.h"
#include "core/model/RiskTier.h"

#include <QSet>

#include <gtest/gtest.h>

TEST(RiskTier, RawValuesOrderAndListing) {
    EXPECT_EQ(RiskTiers::fromRaw(0), RiskTier::Safe);
    EXPECT_EQ(RiskTiers::fromRaw(1), RiskTier::Caution);
    EXPECT_EQ(RiskTiers::fromRaw(2), RiskTier::Advanced);
    // The valid range is 0 to 2, so the numbers just outside either end give no tier instead of
    // being clamped.
    EXPECT_EQ(RiskTiers::fromRaw(3), std::nullopt);
    EXPECT_EQ(RiskTiers::fromRaw(-1), std::nullopt);
    EXPECT_LT(RiskTier::Safe, RiskTier::Caution);
    EXPECT_LT(RiskTier::Caution, RiskTier::Advanced);
    EXPECT_TRUE(std::is_sorted(RiskTiers::all.begin(), RiskTiers::all.end()));
    EXPECT_EQ(RiskTiers::rawValue(RiskTier::Advanced), 2);
}

TEST(CleanupItem, IdentityIsTheIdAlone) {
    const CleanupItem a{QStringLiteral("x"),     QStringLiteral("A"),
                        QStringLiteral("/a"),    10,
                        CleanupActions::Trash{}, true};
    // Shares only the id with a, while c below shares everything but the id.
    const CleanupItem b{QStringLiteral("x"),
                        QStringLiteral("B"),
                        std::nullopt,
                        99,
                        CleanupActions::TmutilSnapshot{QStringLiteral("d")},
                        false};
    const CleanupItem c{QStringLiteral("y"),     QStringLiteral("A"),
                        QStringLiteral("/a"),    10,
                        CleanupActions::Trash{}, true};
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Equal items need equal hashes, or the set below could keep both a and b.
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ((QSet<CleanupItem>{a, b, c}).size(), 2);
}

TEST(AppPhase, EqualityIncludesPayloads) {
    using namespace Phases;
    EXPECT_EQ(AppPhase(Scanning{QStringLiteral("a")}), AppPhase(Scanning{QStringLiteral("a")}));
    EXPECT_NE(AppPhase(Scanning{QStringLiteral("a")}), AppPhase(Scanning{QStringLiteral("b")}));
    // The payload is the same, so only the kind of phase tells these apart.
    EXPECT_NE(AppPhase(Scanning{QStringLiteral("a")}), AppPhase(Cleaning{QStringLiteral("a")}));
    EXPECT_EQ(AppPhase(Done{6000, 1}), AppPhase(Done{6000, 1}));
    EXPECT_NE(AppPhase(Done{6000, 1}), AppPhase(Done{6000, 2}));
    EXPECT_NE(AppPhase(Results{}), AppPhase(Confirming{}));
    EXPECT_EQ(AppPhase(Welcome{}), AppPhase(Welcome{}));
}

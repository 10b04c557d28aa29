/*
 * Maps a tier to its word, symbol name and colours through one switch for each, without state. The
 * switches have no default, so a compiler can warn when a new tier lacks a case.
 */
#include "ui/kit/TierLook.h"

#include "ui/kit/Theme.h"

QString TierLook::label(RiskTier tier) {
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

QString TierLook::symbol(RiskTier tier) {
    switch (tier) {
    case RiskTier::Safe:
        return QStringLiteral("checkmark.seal.fill");
    case RiskTier::Caution:
        return QStringLiteral("exclamationmark.triangle.fill");
    case RiskTier::Advanced:
        return QStringLiteral("exclamationmark.octagon.fill");
    }
    return {};
}

QColor TierLook::color(RiskTier tier) {
    switch (tier) {
    case RiskTier::Safe:
        return Theme::systemGreen();
    case RiskTier::Caution:
        return Theme::systemOrange();
    case RiskTier::Advanced:
        return Theme::systemRed();
    }
    // Reached only by a value that no case names; label and symbol return an empty string then.
    return Theme::label();
}

QColor TierLook::tint(RiskTier tier) {
    // Follows color(), so a tier's tint changes along with its colour.
    return Theme::withOpacity(color(tier), tintOpacity);
}

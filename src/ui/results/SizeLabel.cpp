/*
 * Picks an item's size text from two things: whether its action makes the size an estimate, and
 * the size itself.
 */
#include "ui/results/SizeLabel.h"

#include "platform/Formatting.h"

#include <variant>

QString sizeLabel(const CleanupItem &item) {
    // A tool command counts only when it says so itself; testing the alternative first matters
    // because std::get throws on another one.
    const bool estimated =
        std::holds_alternative<CleanupActions::TmutilSnapshot>(item.action) ||
        std::holds_alternative<CleanupActions::SimctlDeleteUnavailable>(item.action) ||
        (std::holds_alternative<CleanupActions::ToolCommand>(item.action) &&
         std::get<CleanupActions::ToolCommand>(item.action).sizeIsEstimate());
    if (!estimated)
        return Formatting::byteCount(item.sizeBytes);
    if (item.sizeBytes < 1)
        return QStringLiteral("size varies");
    return QStringLiteral("~") + Formatting::byteCount(item.sizeBytes) +
           QStringLiteral(" (estimate)");
}

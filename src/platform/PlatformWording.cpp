/*
 * Supplies the user-visible texts that name the system, as one fixed set per platform kind; the
 * lookup by kind holds no state, and the current-system variant only feeds it the running
 * flavour's kind.
 */
#include "platform/PlatformWording.h"

#include "platform/Platform.h"

PlatformWording PlatformWording::forKind(PlatformKind kind) {
    switch (kind) {
    case PlatformKind::Mac:
        // The values are matched to fields by position, and swapping two strings would still
        // compile, so keep this order the same as in the Linux set below.
        return {QStringLiteral("System Data Cleaner"),
                QStringLiteral("If you've looked at About This Mac → Storage and seen a huge "
                               "“System Data” bar, this app finds out exactly what's in it, "
                               "explains it in plain English, and only removes what you approve."),
                QStringLiteral("Scan My Mac"),
                QStringLiteral("Read-only. Nothing changes on your Mac until you say so."),
                QStringLiteral("Scanning your Mac…"),
                QStringLiteral("Here's what's in your System Data")};
    case PlatformKind::Linux:
        // Leaves the switch for the return below, which also covers a value outside the
        // enumerators, so every path returns a full set.
        break;
    }
    return {QStringLiteral("Disk Space Cleaner"),
            QStringLiteral("If your disk keeps filling up with data you never saved yourself, "
                           "this app finds out exactly what's taking the space, explains it in "
                           "plain English, and only removes what you approve."),
            QStringLiteral("Scan My Computer"),
            QStringLiteral("Read-only. Nothing changes on your computer until you say so."),
            QStringLiteral("Scanning your computer…"),
            QStringLiteral("Here's what's taking space on your disk")};
}

PlatformWording PlatformWording::current() {
    // Asked afresh on each call, so a flavour replaced through setCurrent() shows in the next
    // result.
    return forKind(Platform::current().kind());
}

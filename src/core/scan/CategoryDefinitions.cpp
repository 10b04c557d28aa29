/*
 * Chooses the catalogue by kind of system and hands the current locations to the Linux one.
 */
#include "core/scan/CategoryDefinitions.h"

#include "platform/Platform.h"

std::vector<std::unique_ptr<CleanupCategory>> CategoryDefinitions::all() {
    return forKind(Platform::current().kind());
}

std::vector<std::unique_ptr<CleanupCategory>> CategoryDefinitions::forKind(PlatformKind kind) {
    switch (kind) {
    case PlatformKind::Mac:
        return forMac();
    case PlatformKind::Linux:
        // Leaving the switch instead of returning here gives the function a return on every path,
        // even for a value outside the enumerators.
        break;
    }
    return forLinux(LinuxLocations::current());
}

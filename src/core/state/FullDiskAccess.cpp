/*
 * Passes each call straight to the current platform object; no answer is kept here between calls.
 */
#include "core/state/FullDiskAccess.h"

#include "platform/Platform.h"

bool FullDiskAccess::probe() {
    return Platform::current().probeFullDiskAccess();
}

bool FullDiskAccess::isApplicable() {
    return Platform::current().hasFullDiskAccessConcept();
}

void FullDiskAccess::openSettings() {
    Platform::current().openFullDiskAccessSettings();
}

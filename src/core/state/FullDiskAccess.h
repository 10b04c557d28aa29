#pragma once

// Whether the program holds Full Disk Access, which the scanners need to
// measure protected folders.
namespace FullDiskAccess {

// Probes afresh on every call. True on systems without such a grant.
bool probe();

// Whether the system has such a grant at all (the banner is offered only then).
bool isApplicable();

// Opens the settings pane where the grant is given. Failures are silent.
void openSettings();

} // namespace FullDiskAccess

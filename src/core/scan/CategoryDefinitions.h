#pragma once

#include "core/model/CleanupCategory.h"
#include "core/scan/LinuxLocations.h"
#include "platform/PlatformKind.h"

#include <memory>
#include <vector>

// The catalogues of every kind of data the program knows, one per kind of
// system. Each call builds the entries afresh, in catalogue order; it reads
// the home and temporary folders (and, on Linux, whether the temporary
// folders may be trusted), starts no process and lists no folder.
namespace CategoryDefinitions {

// The catalogue of the running system's kind (Platform::current().kind()):
// the one place where the catalogue is chosen.
std::vector<std::unique_ptr<CleanupCategory>> all();
std::vector<std::unique_ptr<CleanupCategory>> forKind(PlatformKind kind);

// The seventeen entries of the Mac.
std::vector<std::unique_ptr<CleanupCategory>> forMac();
// The entries of a Linux desktop, looking in `locations`.
std::vector<std::unique_ptr<CleanupCategory>> forLinux(const LinuxLocations &locations);

} // namespace CategoryDefinitions

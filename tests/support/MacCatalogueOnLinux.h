#pragma once

#include "platform/LinuxPlatform.h"
#include "platform/Platform.h"

#include <memory>

// The Linux flavour in every service (the freedesktop Trash, trash-list can
// check it, pkexec, XDG folders) but of the Mac's kind, so that the program
// looks for the Mac's kinds of data: lets the Mac catalogue be walked
// through real removals on this system.
class MacCatalogueOnLinux final : public LinuxPlatform {
public:
    PlatformKind kind() const override { return PlatformKind::Mac; }
};

// Installs MacCatalogueOnLinux for the lifetime of the scope, then gives the
// running system's platform back.
class MacCatalogueScope final {
public:
    MacCatalogueScope() { Platform::setCurrent(std::make_unique<MacCatalogueOnLinux>()); }
    ~MacCatalogueScope() { Platform::setCurrent(nullptr); }
    MacCatalogueScope(const MacCatalogueScope &) = delete;
    MacCatalogueScope &operator=(const MacCatalogueScope &) = delete;
};

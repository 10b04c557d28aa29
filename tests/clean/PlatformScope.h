#pragma once

#include "platform/Platform.h"

#include <memory>

// Installs a platform flavour as Platform::current() for one test and
// restores the running system's when it goes away.
class PlatformScope final {
public:
    explicit PlatformScope(std::unique_ptr<Platform> platform);
    ~PlatformScope();
    PlatformScope(const PlatformScope &) = delete;
    PlatformScope &operator=(const PlatformScope &) = delete;

    Platform &platform() const { return Platform::current(); }
};

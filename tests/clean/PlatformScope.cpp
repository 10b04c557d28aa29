/*
 * Sets the current platform, then null at the end, so scopes don't nest.
 */
#include "PlatformScope.h"

#include <utility>

PlatformScope::PlatformScope(std::unique_ptr<Platform> platform) {
    Platform::setCurrent(std::move(platform));
}

PlatformScope::~PlatformScope() {
    Platform::setCurrent(nullptr);
}

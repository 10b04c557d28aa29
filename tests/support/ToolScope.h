#pragma once

#include "platform/Platform.h"

#include <utility>

// Points the current platform's system tools at the given paths (fakes) for
// as long as it lives, then puts the previous ones back.
class ToolScope final {
public:
    explicit ToolScope(SystemTools tools)
        : m_saved(Platform::current().tools()) {
        Platform::current().setTools(std::move(tools));
    }
    ~ToolScope() { Platform::current().setTools(m_saved); }
    ToolScope(const ToolScope &) = delete;
    ToolScope &operator=(const ToolScope &) = delete;

private:
    SystemTools m_saved;
};

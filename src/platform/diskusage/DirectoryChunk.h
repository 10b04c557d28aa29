#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// A run of directory entries (name and type, as the directory lists them),
// packed into one buffer so that it can be handed to another thread and
// worked through there. Names are raw bytes: they need not be valid UTF-8.
class DirectoryChunk final {
public:
    // `type` is the entry's d_type (DT_DIR, DT_REG, DT_UNKNOWN, ...).
    void append(unsigned char type, std::string_view name);
    void clear();
    bool isEmpty() const { return m_count == 0; }
    std::size_t count() const { return m_count; }

    // Calls `visit(type, name)` for every entry in listing order; `name` is
    // NUL-terminated, so name.data() can be passed to the *at() calls.
    template <typename Visitor>
    void forEach(Visitor &&visit) const {
        std::size_t at = 0;
        while (at < m_bytes.size()) {
            const auto type = static_cast<unsigned char>(m_bytes[at]);
            const std::string_view name(m_bytes.data() + at + 1);
            visit(type, name);
            at += name.size() + 2;
        }
    }

private:
    // Each entry: one type byte, the name, a NUL.
    std::vector<char> m_bytes;
    std::size_t m_count = 0;
};

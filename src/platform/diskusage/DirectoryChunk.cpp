/*
 * Packs each entry as type byte, name and NUL: "ab" takes four bytes, matching forEach()'s step.
 */
#include "platform/diskusage/DirectoryChunk.h"

void DirectoryChunk::append(unsigned char type, std::string_view name) {
    m_bytes.push_back(static_cast<char>(type));
    m_bytes.insert(m_bytes.end(), name.begin(), name.end());
    m_bytes.push_back('\0');
    ++m_count;
}

void DirectoryChunk::clear() {
    m_bytes.clear();
    m_count = 0;
}

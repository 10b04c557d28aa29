#include "platform/diskusage/LinuxDirectoryReader.h"

#include "platform/diskusage/DirectoryChunk.h"

#include <dirent.h>
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

LinuxDirectoryReader::LinuxDirectoryReader(int fd)
    : m_fd(fd) {}

bool LinuxDirectoryReader::readInto(DirectoryChunk &chunk) {
    // One buffer per thread: the entries are copied out before this returns,
    // so nested readers on the same thread can share it.
    thread_local std::vector<char> buffer(32 * 1024);

    chunk.clear();
    while (chunk.isEmpty()) {
        const ssize_t filled = ::getdents64(m_fd, buffer.data(), buffer.size());
        if (filled < 0) {
            if (errno == EINTR)
                continue;
            m_error = errno;
            return false;
        }
        if (filled == 0)
            return false;
        // Records are struct dirent64; their fields are read by offset so
        // that the variable-length name is never accessed through the struct.
        for (ssize_t at = 0; at < filled;) {
            const char *record = buffer.data() + at;
            unsigned short length = 0;
            std::memcpy(&length, record + offsetof(struct dirent64, d_reclen), sizeof length);
            const auto type = static_cast<unsigned char>(record[offsetof(struct dirent64, d_type)]);
            const std::string_view name(record + offsetof(struct dirent64, d_name));
            if (name != "." && name != "..")
                chunk.append(type, name);
            at += length;
        }
    }
    return true;
}

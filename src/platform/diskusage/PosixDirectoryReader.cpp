/*
 * Hands out a directory's entries in chunks from a stream opened once in the constructor. If that
 * set-up fails, the stream stays null, and each readInto returns false while error() keeps the
 * errno.
 */
#include "platform/diskusage/PosixDirectoryReader.h"

#include "platform/diskusage/DirectoryChunk.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

PosixDirectoryReader::PosixDirectoryReader(int fd) {
    // The stream takes its own descriptor, so the caller's stays usable for
    // the *at() calls after the stream is closed.
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0) {
        m_error = errno;
        return;
    }
    m_stream = ::fdopendir(own);
    if (!m_stream) {
        m_error = errno;
        ::close(own);
    }
}

PosixDirectoryReader::~PosixDirectoryReader() {
    if (m_stream)
        ::closedir(m_stream);
}

bool PosixDirectoryReader::readInto(DirectoryChunk &chunk) {
    chunk.clear();
    if (!m_stream)
        return false;
    constexpr std::size_t entriesPerChunk = 1024;
    while (chunk.count() < entriesPerChunk) {
        // readdir returns null both at the end and on failure; only a cleared errno tells them
        // apart.
        errno = 0;
        const dirent *entry = ::readdir(m_stream);
        if (!entry) {
            m_error = errno;
            break;
        }
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..")
            chunk.append(entry->d_type, name);
    }
    // 1500 entries arrive as 1024, then 476, then false.
    return !chunk.isEmpty() && m_error == 0;
}

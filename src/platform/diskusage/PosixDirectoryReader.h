#pragma once

#include <dirent.h>

class DirectoryChunk;

// Reads a directory's entries through the portable stream interface
// (fdopendir, readdir). Used where the kernel's own listing call is not
// available.
class PosixDirectoryReader final {
public:
    // `fd`: an open directory, not owned; it must stay open while this reads.
    explicit PosixDirectoryReader(int fd);
    ~PosixDirectoryReader();
    PosixDirectoryReader(const PosixDirectoryReader &) = delete;
    PosixDirectoryReader &operator=(const PosixDirectoryReader &) = delete;

    // Replaces `chunk` with the next entries ("." and ".." left out). False
    // at the end of the directory or on failure (then error() is non-zero).
    bool readInto(DirectoryChunk &chunk);
    // The errno of the failure that ended reading, or 0.
    int error() const { return m_error; }

private:
    DIR *m_stream = nullptr;
    int m_error = 0;
};

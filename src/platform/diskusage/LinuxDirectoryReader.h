#pragma once

class DirectoryChunk;

// Reads a directory's entries straight from the kernel (getdents64), a
// buffer at a time, without the stream set-up of opendir: a tree walk opens
// one of these per folder, and the extra calls opendir makes would cost more
// than the listing itself in small folders.
class LinuxDirectoryReader final {
public:
    // `fd`: an open directory, not owned; it must stay open while this reads.
    explicit LinuxDirectoryReader(int fd);

    // Replaces `chunk` with the next entries ("." and ".." left out). False
    // at the end of the directory or on failure (then error() is non-zero).
    bool readInto(DirectoryChunk &chunk);
    // The errno of the failure that ended reading, or 0.
    int error() const { return m_error; }

private:
    int m_fd;
    int m_error = 0;
};

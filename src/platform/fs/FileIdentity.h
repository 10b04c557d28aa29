#pragma once

#include <QtGlobal>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

// What makes an entry the one that was looked at: its file system, its inode
// and its type. Compared before anything is changed through a name that may
// have been replaced meanwhile.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    // The S_IFMT bits of the mode.
    mode_t type = 0;
    // When the inode last changed (its ctime, in nanoseconds since the
    // epoch). A file made after another was removed may be given the freed
    // inode number; its change time is the later one. Not part of the
    // comparison below, since removing entries from a folder changes it.
    qint64 changedNs = 0;

    static FileIdentity of(const struct stat &status) {
        return {status.st_dev, status.st_ino, static_cast<mode_t>(status.st_mode & S_IFMT),
                qint64(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec};
    }
    // The entry `name` of the open folder `folder`, never following a link.
    static std::optional<FileIdentity> at(int folder, const char *name) {
        struct stat status {};
        if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return std::nullopt;
        return of(status);
    }
    // The open descriptor `fd` itself.
    static std::optional<FileIdentity> ofOpen(int fd) {
        struct stat status {};
        if (::fstat(fd, &status) != 0)
            return std::nullopt;
        return of(status);
    }

    bool isFolder() const { return type == S_IFDIR; }
    bool operator==(const FileIdentity &other) const {
        return device == other.device && inode == other.inode && type == other.type;
    }
};

#pragma once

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

    static FileIdentity of(const struct stat &status) {
        return {status.st_dev, status.st_ino, static_cast<mode_t>(status.st_mode & S_IFMT)};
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
    bool operator==(const FileIdentity &) const = default;
};

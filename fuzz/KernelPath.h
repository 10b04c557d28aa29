#pragma once

#include <QByteArray>

// Where the kernel itself takes a path, found with realpath(3), lstat(2) and
// readlink(2) only. It is the independent answer that the path-safety
// property test and the normaliser's fuzz check hold Platform::normalisedPath
// and PathSafety against, so it shares no code with them.
struct KernelPath final {
    enum class Kind {
        // `path` is where the entry is, or would be once created: every
        // existing component resolved, a dangling link followed to where it
        // points, missing names appended as written.
        Reached,
        // The walk needs a folder that does not exist (a ".." or "." after a
        // missing name), or one that may not be searched: the kernel stops
        // there, so nothing at the path can be removed.
        Unreachable,
        // A loop of symbolic links (or more links than the kernel follows).
        Loop,
    };

    Kind kind = Kind::Unreachable;
    // Absolute, without "." or ".." or a trailing separator; only when
    // Reached.
    QByteArray path;

    // `path` as the file system's bytes. A relative path is taken from the
    // working folder.
    static KernelPath of(const QByteArray &path);
};

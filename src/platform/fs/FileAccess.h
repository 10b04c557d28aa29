#pragma once

#include "platform/fs/FileIdentity.h"
#include "platform/fs/UniqueFd.h"

#include <QByteArray>
#include <QString>

#include <optional>

#include <sys/stat.h>

// Opening files and folders so that what is acted on is what was judged:
// every function here opens without following a link where the caller's
// decision depends on it, and checks the type on the open descriptor, never
// on a name that could be replaced between a look and the open.
//
// Paths are the file system's raw bytes (QFile::encodeName). Blocking;
// callable from any thread.
namespace FileAccess {

// An open folder and where the kernel says it is.
struct OpenFolder {
    UniqueFd fd;
    // Absolute, without links: where the descriptor's folder is now.
    QByteArray location;
};

// Opens the folder at `path`, following links on the way (used for mount
// points and for folders whose parents may be links). -1 with errno on
// failure.
UniqueFd openFolder(const QByteArray &path);

// Opens the folder `name` inside the open folder `parent` without following
// a link. -1 with errno on failure (ELOOP or ENOTDIR for a link).
UniqueFd openFolderAt(int parent, const char *name);

// Opens the user's own folder at `path`: the folders on the way may be links
// (a home data folder kept on another disk), the folder itself must be a
// real folder (not a link) owned by this user (or, with `rootMayOwn`, by the
// administrator, as a volume's shared Trash folder is). Nothing when it is
// missing (`refusal` empty) or cannot be used: then `refusal` says why ("is
// a symbolic link", "is not a folder", "belongs to another user", or the
// system's error text) and `notOwnFolder`, when given, whether it is
// anything but the user's own real folder.
std::optional<OpenFolder> openOwnFolder(const QByteArray &path, QString &refusal,
                                        bool *notOwnFolder = nullptr, bool rootMayOwn = false);

// Opens the folder that holds the last component of `path` by walking the
// absolute `path` one component at a time from "/" without following any
// link, and gives the last component's name. Refuses (ELOOP) a path with a
// link on the way, so the folder opened is the folder named by the text a
// path check judged, unless an ancestor was renamed meanwhile (compare
// `location`). Nothing with errno set on failure.
struct OpenParent {
    OpenFolder folder;
    QByteArray name;
};
std::optional<OpenParent> openParentWithoutLinks(const QByteArray &path);

// Where the open descriptor `fd` is now (its path, links resolved); empty
// when the system cannot say.
QByteArray locationOf(int fd);

// The content of the regular file at `path`, opened without blocking (a pipe
// or device swapped in is refused on the open descriptor, never read) and
// read only up to `maximumSize` bytes. Nothing when it is not a regular file,
// is larger, or cannot be read.
std::optional<QByteArray> readRegularFile(const QByteArray &path, qint64 maximumSize);

// Creates the file at `path` for appending, exclusively (never over an
// existing entry, never through a link in its place), with `mode`. -1 with
// errno on failure (EEXIST: the name is taken).
UniqueFd createExclusive(const QByteArray &path, mode_t mode);

// Writes all of `data` to the open file `fd`. Whether every byte went.
bool writeAll(int fd, const QByteArray &data);

// Everything left to read from the open file `fd`.
QByteArray readAll(int fd);

// What is at `path` itself, a symbolic link as a link. Nothing when it
// cannot be looked at. (For deciding what to offer; a decision to act is
// checked again on an open descriptor.)
std::optional<struct stat> statusOf(const QByteArray &path);

// What `path` leads to, following symbolic links.
std::optional<struct stat> statusThrough(const QByteArray &path);

// The system's text for an errno value (thread-safe).
QString errorText(int error);

} // namespace FileAccess

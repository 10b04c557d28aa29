#pragma once

#include <QByteArray>
#include <QList>

#include <sys/types.h>

// File operations on raw byte paths for the Trash tests, which use names
// that are not valid UTF-8 and must look at links without following them.
// Nothing here follows a final symbolic link.
namespace RawFiles {

bool exists(const QByteArray &path);
bool isFolder(const QByteArray &path);
bool isSymlink(const QByteArray &path);
// The permission bits (with the sticky bit), or 0 when nothing is there.
mode_t mode(const QByteArray &path);
QByteArray read(const QByteArray &path);
// Creates or replaces a regular file (the test fails when it cannot).
void write(const QByteArray &path, const QByteArray &contents);
QByteArray linkTarget(const QByteArray &path);
// The names inside a folder, sorted; empty when it is missing.
QList<QByteArray> entries(const QByteArray &folder);
// A description of the tree at `path` that two trees share exactly when they
// hold the same names, kinds, file contents and link targets.
QByteArray describe(const QByteArray &path);
// Gives every folder under `path` back to this user with full access, so
// the temporary folders that tests locked can be removed.
void openUp(const QByteArray &path);

// A writable mount point (such as /dev/shm) that the mount table lists and
// that lies on another file system than `near`; empty when there is none.
QByteArray otherFileSystem(const QByteArray &near);

} // namespace RawFiles

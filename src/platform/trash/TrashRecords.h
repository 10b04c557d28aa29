#pragma once

#include <QByteArray>

// The ".trashinfo" records: one "info/<name>.trashinfo" per trashed item,
// telling where it came from and when it was trashed.
namespace TrashRecords {

// What every record's name ends with.
inline const QByteArray kInfoSuffix = QByteArrayLiteral(".trashinfo");

// The name in the trash for the `attempt`-th try: the item's own name, then
// "name.2", "name.3" and so on, shortened so that the record's name
// ("<name>.trashinfo") still fits the file system's limit.
QByteArray trashName(const QByteArray &name, int attempt);

// The record's text for an item from `recordedPath` (absolute, or relative
// to the top of the file system), trashed now.
QByteArray recordText(const QByteArray &recordedPath);

// Creates the record "<name>.trashinfo" in the open "info/" folder `info`
// exclusively (claiming the name, also against other programs trashing an
// item of the same name at this moment) and writes `text` into it. 0 or the
// error number (EEXIST: the name is taken); nothing is left on failure.
int claim(int info, const QByteArray &name, const QByteArray &text);

// Removes the record of `name`. 0 or the error number (a missing record is
// no error).
int remove(int info, const QByteArray &name);

// Whether the open "info/" folder `info` holds a record for `name`.
bool exists(int info, const QByteArray &name);

} // namespace TrashRecords

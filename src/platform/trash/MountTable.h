#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

#include <sys/types.h>

// The mount table (the format of /proc/self/mounts): which file systems are
// mounted where, and so which top folder holds the Trash for an item.
namespace MountTable {

// The mount points listed in `table` (the second field, with its octal
// escapes of blanks and backslashes decoded), each once, in table order.
QList<QByteArray> mountPoints(const QByteArray &table);

// The top folder of the file system `device` that holds `folder`: the
// longest mount point of the table that contains it and is on that device.
std::optional<QByteArray> topFolderOf(const QByteArray &folder, dev_t device,
                                      const QByteArray &table);

} // namespace MountTable

#pragma once

#include "core/model/CleanupItem.h"

#include <QList>
#include <QString>

class CleanupCategory;

// The command line's human-readable output: sizes as the window shows them,
// names and paths made printable (Console::printable).
namespace Table {

// A size, right-aligned in a fixed width.
QString size(qint64 bytes);
// The item's path, or its name when it is not a file.
QString itemLabel(const CleanupItem &item);
// "Name  [id, tier]".
QString categoryHeading(const CleanupCategory &category);
// Every category with its items, then the total.
QString scan(const QList<CleanupCategory *> &categories);

} // namespace Table

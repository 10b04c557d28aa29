#pragma once

#include "platform/TrashEntry.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// Removing from a Trash folder exactly the entries a scan saw in it.
namespace TrashEntries {

// Called with the name of each entry once it is gone; returns the
// "<path>: <reason>" of what it could not do, or an empty text.
using AfterRemoval = std::function<QString(const QByteArray &name)>;

// Removes, of the entries of the open folder `folder` (at `path`, for
// messages), only those listed in `entries` whose name still holds the same
// file: the device and inode of what the name holds, looked at without
// following a link, must match the entry's, and a folder is checked again
// once opened (TreeRemover). Each goes with everything beneath it; an entry
// that is gone already, or whose name holds something else, is left alone
// and counted. Whatever else the folder holds is never looked at. The
// outcome carries the "<path>: <reason>" of the last thing that stayed.
TrashEmptying remove(int folder, const QByteArray &path, const QList<TrashEntry> &entries,
                     const AfterRemoval &afterRemoval = {});

} // namespace TrashEntries

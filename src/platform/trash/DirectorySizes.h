#pragma once

#include "platform/trash/TrashText.h"

#include <QByteArray>

// The Trash's size cache ("directorysizes": one line per trashed folder:
// size, time, percent-encoded name), kept in step with "files/".
namespace DirectorySizes {

// Drops the lines of items that are no longer in the open "files/" folder
// `files` (-1 when there is none) of the open trash folder `trash`; removes
// the cache when no line is left. Failures are tallied.
void prune(int trash, int files, const QByteArray &trashPath, TrashText::Tally &tally);

} // namespace DirectorySizes

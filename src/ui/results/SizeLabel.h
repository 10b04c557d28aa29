#pragma once

#include "core/model/CleanupItem.h"

#include <QString>

// The size text of one item. Snapshots and unavailable simulators have no
// size of their own that the scan can measure, so theirs is an estimate:
// "size varies" below 1 byte, otherwise "~" + the byte count + " (estimate)".
// Every other item shows the byte count of its size.
QString sizeLabel(const CleanupItem &item);

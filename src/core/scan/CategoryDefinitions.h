#pragma once

#include "core/model/CleanupCategory.h"

#include <memory>
#include <vector>

namespace CategoryDefinitions {

// The catalogue of every kind of data the program knows, newly built on every
// call, in catalogue order. Reads the home and temporary folders; starts no
// process and lists no folder.
std::vector<std::unique_ptr<CleanupCategory>> all();

} // namespace CategoryDefinitions

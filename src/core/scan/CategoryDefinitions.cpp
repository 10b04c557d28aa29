#include "core/scan/CategoryDefinitions.h"

// Placeholder until the catalogue lands.
std::vector<std::unique_ptr<CleanupCategory>> CategoryDefinitions::all()
{
    return {};
}

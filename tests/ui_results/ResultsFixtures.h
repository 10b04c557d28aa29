#pragma once

#include "core/model/CleanupCategory.h"

#include <memory>
#include <vector>

// Categories with the catalogue's names, icons, tiers and texts and a
// plausible set of finds, for pictures of the results, sheet and done
// screens. `home` prefixes the items' paths; the allowed roots are set so
// that nothing outside a fresh temporary home could ever be touched.
namespace ResultsFixtures {

std::vector<std::unique_ptr<CleanupCategory>> catalogueLike(const QString &home);

} // namespace ResultsFixtures

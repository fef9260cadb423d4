#pragma once

#include "restart/search/RelauncherSearch.h"

#include <string>
#include <vector>

namespace boomerun {

// The characters that separate a path's directories on this system.
const char* pathSeparators();

// The places of this system where Boomerun is looked for, after
// BOOMERUN_RELAUNCHER and beside the program: directories end in a separator,
// files are named whole.
std::vector<RelauncherPlace> systemRelauncherPlaces(const RelauncherSources& sources);

}  // namespace boomerun

#pragma once

#include <string>
#include <vector>

namespace boomerun {

// Boomerun's file name on this system.
std::string relauncherFileName();

// Where Boomerun is looked for when the caller names none, in order: beside
// the calling program, then in the installation's binary directory. A place
// that is not known (empty text) is left out, and so is a repeated one.
std::vector<std::string> relauncherCandidates(const std::string& callerPath, const std::string& installBinDirectory);

}  // namespace boomerun

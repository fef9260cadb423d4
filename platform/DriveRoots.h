#pragma once

#include <string>
#include <vector>

namespace platform {

// The roots of the mounted file systems that can be opened now (valid, ready,
// a directory): "/" first, then by path, as raw 8-bit paths.
std::vector<std::string> mountedDriveRoots();

}  // namespace platform

#pragma once

#include <string>
#include <string_view>

namespace relauncher {

// The one line Boomerun writes to standard error when the program it
// launches cannot be started. Control characters in the path are written as
// \xHH, so that the line stays one line whatever the path holds.
std::string startFailureLine(std::string_view program);

}  // namespace relauncher

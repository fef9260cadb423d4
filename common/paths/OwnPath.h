#pragma once

#include <string>

namespace common {

// The full path of the running executable as the operating system reports it;
// empty text if it cannot be read.
std::string ownExecutablePath();

}  // namespace common

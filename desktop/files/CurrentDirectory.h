#pragma once

#include <string>

namespace desktop {

// The process's current directory, empty when it cannot be told (removed, or
// out of reach).
std::string currentDirectory();

// Makes the directory the process's current directory; the failure's error
// number (as ioErrorMessage takes it), or 0.
int changeCurrentDirectory(const std::string& path);

}  // namespace desktop

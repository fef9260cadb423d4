#pragma once

#include <string>

namespace common {

// The system's path separator: a backslash on Windows, a slash elsewhere.
extern const char pathSeparator;

// A directory and a name joined as they stand, with one separator between
// them. Nothing is adjusted: a root directory, which already ends in a
// separator, gives a doubled one, which the file functions accept; an empty
// name leaves the separator at the end.
std::string joinedPath(const std::string& directory, const std::string& name);

}  // namespace common

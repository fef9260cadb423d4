#pragma once

#include <cstddef>
#include <string>

namespace common {

// True for a character that separates a path's names: a slash, and on
// Windows also a backslash, which the file functions take alike.
bool isPathSeparator(char c);

// How many leading characters of the path name its root, separators
// included: "/" (any run of slashes) here; on Windows also "C:\", "C:" and
// "\\server\share\". Zero for a relative path.
std::size_t rootLength(const std::string& path);

// A directory and a name joined with one separator, or none where the
// directory already ends in one (a root).
std::string childPath(const std::string& directory, const std::string& name);

}  // namespace common

#pragma once

#include <string>

namespace desktop {

// The path's absolute form, without "." or ".." parts: a relative path is
// taken relative to the current directory (on Windows, a name like "D:tools"
// relative to that drive's own current directory), as the system would take it.
std::string fullPath(const std::string& path);

}  // namespace desktop

#pragma once

#include <cstddef>
#include <string>

namespace common {

// The path made absolute against the process's current directory as it is
// now, so that it names the same file after the current directory changes.
// An absolute path is returned as it is (Windows: in its full form). Empty
// text when the path is empty or the current directory cannot be told.
std::string absolutePath(const std::string& path);

// The longest path, in bytes, that the system's file calls take: PATH_MAX
// less its terminating zero; on Windows MAX_PATH less its terminating zero,
// as the 8-bit calls take no longer one.
std::size_t longestPath();

}  // namespace common

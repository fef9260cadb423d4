#pragma once

#include <string>

namespace common {

// True when the file search for the path finds a first entry that is not a
// directory. '*' and '?' act as wildcards in the last path component only; the
// directory's entries, "." and ".." included, are tried in byte order of their
// names and the first match decides. Never throws; odd input gives false.
bool fileExists(const std::string& path);

}  // namespace common

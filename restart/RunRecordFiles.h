#pragma once

#include <string>
#include <vector>

namespace boomerun {

// The texts of Boomerun's run record (runs.jsonl.1, the rotated one, then
// runs.jsonl), read never through a link and only when they are this user's
// regular files; a file that cannot be read so is left out. Each is read up
// to a bound well above the size at which Boomerun rotates it.
std::vector<std::string> readRunRecord();

}  // namespace boomerun

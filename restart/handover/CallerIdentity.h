#pragma once

#include <string>

namespace boomerun {

// What tells this process apart from any later one that gets its number:
// its process id and its start mark (Linux: its start time in clock ticks
// since boot, field 22 of /proc/self/stat; Windows: its creation time in
// 100 ns units), in decimal. The mark is empty when it cannot be read.
struct CallerIdentity {
    long long processId = 0;
    std::string startMark;
};

CallerIdentity ownCallerIdentity();

}  // namespace boomerun

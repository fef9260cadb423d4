/*
 * Pairs the process id with the start time, since the system may reuse an id; an unreadable stat
 * file leaves the start time empty.
 */
#include "restart/handover/CallerIdentity.h"

#include "restart/handover/ProcessStat.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

namespace boomerun {

CallerIdentity ownCallerIdentity()
{
    std::ifstream stat("/proc/self/stat");
    const std::string line{std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>()};
    return CallerIdentity{static_cast<long long>(::getpid()), startTimeFromStat(line)};
}

}  // namespace boomerun

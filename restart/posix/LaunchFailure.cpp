/*
 * Turns the errno of a failed launch into a reason to show, so it has to be called before anything
 * else changes errno.
 */
#include "restart/LaunchFailure.h"

#include <cerrno>
#include <cstring>

namespace boomerun {

std::string launchFailureReason()
{
    const int error = errno;
    if (error == E2BIG)
        return "the call line is longer than the system lets a program's arguments be";
    return std::strerror(error);
}

}  // namespace boomerun

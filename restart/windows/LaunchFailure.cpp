/*
 * Puts the calling thread's last Windows error into words, so it must run before another system
 * call replaces that error.
 */
#include "restart/LaunchFailure.h"

#include <windows.h>

namespace boomerun {

std::string launchFailureReason()
{
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILENAME_EXCED_RANGE)
        return "the call line is longer than the system lets a command line be";
    return "system error " + std::to_string(error);
}

}  // namespace boomerun

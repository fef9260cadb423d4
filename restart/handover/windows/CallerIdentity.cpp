/*
 * Pairs the process id with its creation time, written as one decimal number; startMark stays
 * empty when the times cannot be read.
 */
#include "restart/handover/CallerIdentity.h"

#include <windows.h>

namespace boomerun {

CallerIdentity ownCallerIdentity()
{
    CallerIdentity identity{static_cast<long long>(::GetCurrentProcessId()), std::string()};
    FILETIME creation {};
    FILETIME exit {};
    FILETIME kernel {};
    FILETIME user {};
    // The high half is widened before the shift, as a 32-bit value cannot be shifted by 32: high 1
    // and low 5 give 4294967301.
    if (::GetProcessTimes(::GetCurrentProcess(), &creation, &exit, &kernel, &user) != 0)
        identity.startMark = std::to_string((static_cast<unsigned long long>(creation.dwHighDateTime) << 32)
                                            | creation.dwLowDateTime);
    return identity;
}

}  // namespace boomerun

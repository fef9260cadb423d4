#pragma once

#include <time.h>

namespace bench {

// The system's monotonic clock in nanoseconds, the clock the recorder notes its
// start by, so that moments taken in different processes compare directly.
inline long long monotonicNs()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

}  // namespace bench

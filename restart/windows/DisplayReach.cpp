/*
 * Never refuses a restart for want of a display on Windows: the reason is always empty.
 */
#include "restart/DisplayReach.h"

namespace boomerun {

std::string currentDisplayRefusal()
{
    return {};
}

}  // namespace boomerun

/*
 * Checks the soft limit only; a failed query counts as unlimited.
 */
#include "desktop/icons/AddressSpaceLimit.h"

#include <sys/resource.h>

namespace desktop {

bool addressSpaceLimited()
{
    rlimit limit{};
    return ::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

}  // namespace desktop

/*
 * unsetenv also succeeds when the variable is absent, so repeated calls change nothing.
 */
#include "restart/handover/RestartedMark.h"

#include <cstdlib>

namespace boomerun {

void removeRestartedMark()
{
    ::unsetenv(common::restartedVariable);
}

}  // namespace boomerun

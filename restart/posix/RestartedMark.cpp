#include "restart/RestartedMark.h"

#include <cstdlib>

namespace boomerun {

void removeRestartedMark()
{
    ::unsetenv(restartedVariable);
}

}  // namespace boomerun

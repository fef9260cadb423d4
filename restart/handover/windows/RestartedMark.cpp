#include "restart/handover/RestartedMark.h"

#include <windows.h>

#include <cstdlib>

namespace boomerun {

void removeRestartedMark()
{
    // The C run-time library keeps a copy of the environment of its own
    // (getenv); the system's block is what started programs inherit.
    ::_putenv_s(common::restartedVariable, "");
    ::SetEnvironmentVariableA(common::restartedVariable, nullptr);
}

}  // namespace boomerun

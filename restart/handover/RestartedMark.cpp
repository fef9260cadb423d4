#include "restart/handover/RestartedMark.h"

#include "restart/RecordedStart.h"

#include <boomerun_restart/restart.h>
#include <boomerun_restart/restart.hpp>

namespace boomerun {

bool wasRestarted()
{
    // The answer was recorded as the program started; the variable only
    // needs to go, however often this is asked.
    removeRestartedMark();
    return recordedStart().restarted;
}

}  // namespace boomerun

extern "C" int boomerun_was_restarted(void)
{
    return boomerun::wasRestarted() ? 1 : 0;
}

#pragma once

#include "restart/RestartOptions.h"
#include "restart/RestartResult.h"

#include <string>

namespace boomerun {

// Restarts a program, normally the calling one, through Boomerun: checks
// everything that would make the call fail, and only then starts Boomerun
// with the composed call line, directly (no shell), in a session of its own
// and with no inherited descriptor. The caller closes once this returns a
// started result; on any other result nothing was started and the caller
// goes on, with errorText to show.
RestartResult restart(const RestartOptions& options = {});

// The same with the usual choices spelled out.
RestartResult restart(const std::string& message, Visibility visibility, int pause);

}  // namespace boomerun

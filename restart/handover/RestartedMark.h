#pragma once

#include "common/process/Launch.h"

namespace boomerun {

// Boomerun sets common::restartedVariable, to this value, only in the
// environment of a program it starts from a hand-over, that is, as a restart
// of itself.
constexpr const char* restartedValue = "1";

// Takes the variable out of this process's environment, so that the programs
// this one starts do not take themselves for restarted.
void removeRestartedMark();

}  // namespace boomerun

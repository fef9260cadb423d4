#pragma once

#include "restart/RestartContext.h"
#include "restart/RestartOptions.h"
#include "restart/RestartResult.h"

#include <string>
#include <variant>
#include <vector>

namespace boomerun {

// A restart that passed every check: start exactly this file with these
// parameters.
struct RestartPlan {
    std::string relauncher;
    std::string callLine;                 // the composed call string, Boomerun first
    std::vector<std::string> parameters;  // parameters 1 to 4 as Boomerun reads them back
};

// Runs every check that would make the call fail, in this order, the first
// failure deciding: the pause, the program (known, its length, there by
// Boomerun's exists rule, executable), Boomerun (found, executable, not the
// program itself), and the composed call line read back by the splitting
// rule giving every value intact. Starts nothing.
std::variant<RestartPlan, RestartResult> planRestart(const RestartOptions& options, const RestartContext& context);

}  // namespace boomerun

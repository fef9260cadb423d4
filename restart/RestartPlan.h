#pragma once

#include "restart/handover/CallerIdentity.h"
#include "restart/RestartContext.h"

#include "common/handover/HandOver.h"

#include <boomerun_restart/restart.hpp>

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace boomerun {

// A restart that passed every check: start exactly this file with these
// parameters, and hand it the rest.
struct RestartPlan {
    std::string relauncher;
    std::string callLine;                 // the composed call string, Boomerun first
    std::vector<std::string> parameters;  // parameters 1 to 4 as Boomerun reads them back
    std::vector<std::string> arguments;   // the program's, after its name
    std::string workingDirectory;
    long long waitMilliseconds = 0;
    long long settleMilliseconds = 0;
};

// Why a file is not a Boomerun this library can speak to; empty when it is.
using RelauncherCheck = std::function<std::string(const std::string& relauncher)>;

// Runs every check that would make the call fail, in this order, the first
// failure deciding: the pause, the program (known, its length, there, there
// by Boomerun's exists rule, executable), the display, Boomerun (the one
// named, else the first place where a file is there, executable and answers
// as Boomerun), Boomerun not being the program itself, and the composed call
// line read back by the splitting rule giving every value intact; then what
// only the hand-over carries: the wait bound, the settle time, the loop
// guard's limit and window, the arguments and the working directory. Starts
// nothing but the relauncher check.
std::variant<RestartPlan, RestartResult> planRestart(const RestartOptions& options, const RestartContext& context,
                                                     const RelauncherCheck& answersAsBoomerun);

// What Boomerun is handed beside the call line for this plan, made by the
// given process.
common::HandOver handOverOf(const RestartPlan& plan, const CallerIdentity& caller);

}  // namespace boomerun

#include <boomerun_restart/restart.hpp>

#include "restart/handover/CallerIdentity.h"
#include "restart/handover/HandOverFile.h"
#include "restart/LaunchFailure.h"
#include "restart/handover/LoopGuard.h"
#include "restart/search/RelauncherAnswer.h"
#include "restart/RestartPlan.h"
#include "restart/handover/RunRecordFiles.h"

#include "common/handover/HandOver.h"
#include "common/handover/HandOverFile.h"
#include "common/handover/JsonText.h"
#include "common/process/Launch.h"

#include <chrono>
#include <utility>
#include <variant>

namespace boomerun {

namespace {

// The program as Boomerun's run record writes it: JSON escaped, without the
// quotes around it.
std::string programInRecord(const std::string& program)
{
    const std::string quoted = common::jsonString(program);
    return quoted.substr(1, quoted.size() - 2);
}

long long millisecondsSinceEpoch()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

RestartResult restart(const RestartOptions& options)
{
    auto planned = planRestart(options, currentRestartContext(), relauncherRefusal);
    if (auto* refused = std::get_if<RestartResult>(&planned))
        return std::move(*refused);
    const RestartPlan& plan = std::get<RestartPlan>(planned);

    // The program Boomerun starts is parameter 1 as it reads it back.
    const int restarts = recentRestarts(readRunRecord(), programInRecord(plan.parameters.front()),
                                        millisecondsSinceEpoch(), options.loopWindow.count());
    if (auto refused = loopGuardRefusal(restarts, options.loopLimit, options.loopWindow.count()))
        return std::move(*refused);

    // Boomerun waits for this very process: its number alone could be a
    // later process's by then.
    const CallerIdentity caller = ownCallerIdentity();
    if (caller.startMark.empty())
        return RestartResult{RestartStatus::handOverNotWritten,
                             "The hand-over for Boomerun could not be written: this process's start time could not "
                             "be read."};
    const std::string bytes = common::encodeHandOver(handOverOf(plan, caller));
    // Boomerun takes no larger hand-over; it would restart the program plainly.
    if (bytes.size() > common::handOverLargestFile)
        return RestartResult{RestartStatus::valueNotCarried,
                             "The arguments and the directory to hand over come to more than the "
                                 + std::to_string(common::handOverLargestFile / (1024 * 1024))
                                 + " MiB Boomerun takes."};
    const HandOverFile handOver = writeHandOverFile(bytes);
    if (handOver.path.empty())
        return RestartResult{RestartStatus::handOverNotWritten,
                             "The hand-over for Boomerun could not be written: " + handOver.failure + "."};

    // The checked file itself is started, with the parameters exactly as
    // Boomerun reads them back from the composed call line, and the
    // hand-over's path in its environment alone.
    if (!common::launchProgramWithVariable(plan.relauncher, plan.parameters, common::handOverVariable,
                                           handOver.path)) {
        RestartResult failed{RestartStatus::launchFailed,
                             "Boomerun could not be started: " + launchFailureReason() + ": " + plan.relauncher};
        removeHandOverFile(handOver.path);
        return failed;
    }
    return {};
}

RestartResult restart(const std::string& message, Visibility visibility, int pause)
{
    RestartOptions options;
    options.message = message;
    options.visibility = visibility;
    options.pause = pause;
    return restart(options);
}

}  // namespace boomerun

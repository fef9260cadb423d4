#include <boomerun_restart/restart.hpp>

#include "restart/LaunchFailure.h"
#include "restart/RelauncherAnswer.h"
#include "restart/RestartPlan.h"

#include "common/Launch.h"

#include <utility>
#include <variant>

namespace boomerun {

RestartResult restart(const RestartOptions& options)
{
    auto planned = planRestart(options, currentRestartContext(), relauncherRefusal);
    if (auto* refused = std::get_if<RestartResult>(&planned))
        return std::move(*refused);
    const RestartPlan& plan = std::get<RestartPlan>(planned);
    // The checked file itself is started, with the parameters exactly as
    // Boomerun reads them back from the composed call line.
    if (!common::launchProgram(plan.relauncher, plan.parameters))
        return RestartResult{RestartStatus::launchFailed,
                             "Boomerun could not be started: " + launchFailureReason() + ": " + plan.relauncher};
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

#include "restart/RestartContext.h"

#include "restart/DisplayReach.h"
#include "restart/RecordedStart.h"

#include <cstdlib>

namespace boomerun {

namespace {

std::string environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

RestartContext currentRestartContext()
{
    const RecordedStart& start = recordedStart();
    // An AppImage runs from a mount that goes away with it; the file to start
    // again is the image.
    return RestartContext{start.appImage.empty() ? start.programPath : start.appImage,
                          environmentValue("BOOMERUN_RELAUNCHER"), environmentValue("PATH"), currentDisplayRefusal(),
                          start.arguments, start.workingDirectory};
}

}  // namespace boomerun

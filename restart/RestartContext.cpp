#include "restart/RestartContext.h"

#include "common/OwnPath.h"

#include <cstdlib>

namespace boomerun {

RestartContext currentRestartContext()
{
    // An AppImage runs from a mount that goes away with it; the file to start
    // again is the one its runtime names.
    const char* appImage = std::getenv("APPIMAGE");
    RestartContext context;
    context.callerPath = appImage != nullptr && *appImage != '\0' ? std::string(appImage) : common::ownExecutablePath();
    context.installBinDirectory = BOOMERUN_INSTALL_BINDIR;
    return context;
}

}  // namespace boomerun

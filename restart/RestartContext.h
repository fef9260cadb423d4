#pragma once

#include <string>

namespace boomerun {

// What the calling program's surroundings say about a restart.
struct RestartContext {
    std::string programPath;         // the path it was started by (its AppImage file); empty when not known
    std::string relauncherVariable;  // BOOMERUN_RELAUNCHER
    std::string pathVariable;        // PATH
    std::string displayRefusal;      // why Boomerun could not show its window; empty when it could
};

// This process's context, as it is now, with what was recorded as it started.
RestartContext currentRestartContext();

}  // namespace boomerun

#pragma once

#include <string>
#include <vector>

namespace boomerun {

// What the calling program's surroundings say about a restart.
struct RestartContext {
    std::string programPath;         // the path it was started by (its AppImage file); empty when not known
    std::string relauncherVariable;  // BOOMERUN_RELAUNCHER
    std::string pathVariable;        // PATH
    std::string displayRefusal;      // why Boomerun could not show its window; empty when it could
    std::vector<std::string> arguments;  // the program's arguments after its name, as it started
    std::string workingDirectory;        // the directory it started in; empty when not known
};

// This process's context, as it is now, with what was recorded as it started.
RestartContext currentRestartContext();

}  // namespace boomerun

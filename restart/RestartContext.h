#pragma once

#include <string>

namespace boomerun {

// What the calling program's surroundings say about a restart.
struct RestartContext {
    std::string callerPath;           // the program's own path, or the AppImage file it runs from
    std::string installBinDirectory;  // where an installed Boomerun lives
};

// This process's context: $APPIMAGE when it is set and not empty, else the
// running executable's path; the binary directory of the installation this
// library was built for.
RestartContext currentRestartContext();

}  // namespace boomerun

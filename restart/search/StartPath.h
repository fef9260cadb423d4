#pragma once

#include <functional>
#include <string>

namespace boomerun {

// Answers whether a path leads to the file this process runs from.
using RunningFileTest = std::function<bool(const std::string& path)>;

// The path a program was started by, as it starts: its first argument made
// absolute against the directory it starts in, or, for a bare name, the first
// entry of PATH where it is found (an empty or relative entry taken from that
// directory, as a shell takes it). Only a path that leads to the running file
// is taken; else the running file's own path when it still leads there; else
// empty text.
std::string startedProgramPath(const std::string& firstArgument, const std::string& startDirectory,
                               const std::string& pathVariable, const std::string& runningFilePath,
                               const RunningFileTest& leadsToRunningFile);

// The running file lies inside the mount an AppImage runtime names in $APPDIR,
// so the program really runs from that image.
bool runsFromAppImage(const std::string& runningFilePath, const std::string& appDirectory);

}  // namespace boomerun

#pragma once

#include <string>

namespace boomerun {

// How a restart ended. Only `started` means that Boomerun is running; every
// other status is found before anything is started.
enum class RestartStatus {
    started,
    ownPathUnknown,           // this program's own path could not be read
    pauseOutOfRange,          // the pause is not 2 to 20 ticks
    programPathTooLong,       // Boomerun starts programs of at most 78 bytes
    programNotFound,          // the program is not there, or Boomerun would not find it
    programNotExecutable,
    relauncherNotFound,
    relauncherNotExecutable,
    programIsRelauncher,      // Boomerun refuses to start itself
    valueNotCarried,          // the call line cannot carry a value intact
    launchFailed,             // the system refused to start Boomerun
};

struct RestartResult {
    RestartStatus status = RestartStatus::started;
    std::string errorText;  // a sentence the caller can show; empty when started

    bool started() const { return status == RestartStatus::started; }
    explicit operator bool() const { return started(); }
};

}  // namespace boomerun

// boomerun_restart: restarting a program through Boomerun, for C++14 and
// later. The manual page is boomerun_restart(3); which program is restarted
// when none is named is told in <boomerun_restart/restart.h>.
#ifndef BOOMERUN_RESTART_HPP
#define BOOMERUN_RESTART_HPP

#include <boomerun_restart/restart.h>

#include <string>

namespace boomerun {

enum class Visibility { hidden, visible };

// What a restart asks Boomerun for. The defaults restart the calling program
// with no message, Boomerun's window visible and the usual pause. Members may
// be added at the end in later versions.
struct RestartOptions {
    std::string message;  // shown on Boomerun's window; empty for none
    Visibility visibility = Visibility::visible;
    int pause = 4;  // ticks of 400 ms, 2 to 20

    // The program Boomerun starts. Empty: the path this program was started
    // by (the AppImage file when it runs from one).
    std::string program;

    // Boomerun itself, used as given. Empty: looked for, in order, through
    // BOOMERUN_RELAUNCHER, beside this program, in packageBinDirectory and on
    // PATH; a place whose file is not a Boomerun that can run is passed over.
    std::string relauncher;

    // The binary directory of the installation this program was built
    // against, as its build found it.
    std::string packageBinDirectory = BOOMERUN_RESTART_BINDIR;
};

// How a restart ended. Only `started` means that Boomerun is running; every
// other status is found before anything is started.
enum class RestartStatus {
    started,
    ownPathUnknown,           // the path this program was started by is not known
    pauseOutOfRange,          // the pause is not 2 to 20 ticks
    programPathTooLong,       // Boomerun starts programs of at most 78 bytes
    programNotFound,          // the program is not there, or Boomerun would not find it
    programNotExecutable,
    relauncherNotFound,
    relauncherNotExecutable,
    programIsRelauncher,      // Boomerun refuses to start itself
    valueNotCarried,          // the call line cannot carry a value intact
    launchFailed,             // the system refused to start Boomerun
    relauncherNotBoomerun,    // it does not answer --version as Boomerun of this major version
    noDisplay,                // Boomerun would have no display to show its window on
};

struct RestartResult {
    RestartStatus status = RestartStatus::started;
    std::string errorText;  // a sentence the caller can show; empty when started

    bool started() const { return status == RestartStatus::started; }
    explicit operator bool() const { return started(); }
};

// Restarts a program, normally the calling one, through Boomerun: checks
// everything that would make the call fail, and only then starts Boomerun
// with the composed call line, directly (no shell), in a session of its own
// and with no inherited descriptor. The caller closes once this returns a
// started result; on any other result nothing was started and the caller
// goes on, with errorText to show.
RestartResult restart(const RestartOptions& options = RestartOptions());

// The same with the usual choices spelled out.
RestartResult restart(const std::string& message, Visibility visibility, int pause);

}  // namespace boomerun

#endif

// boomerun_restart: restarting a program through Boomerun, for C++14 and
// later. The manual page is boomerun_restart(3); which program is restarted
// when none is named is told in <boomerun_restart/restart.h>.
#ifndef BOOMERUN_RESTART_HPP
#define BOOMERUN_RESTART_HPP

#include <boomerun_restart/restart.h>

#include <chrono>
#include <string>
#include <vector>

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

    // The arguments the program is started with after its own name: the ones
    // this program was started with, unless replaceArguments is set; then
    // exactly `arguments`, none when it is empty. (UTF-8 on Windows.)
    bool replaceArguments = false;
    std::vector<std::string> arguments{};

    // The directory the program is started in, absolute. Empty: the one this
    // program was started in. (UTF-8 on Windows.)
    std::string workingDirectory{};

    // How long Boomerun waits for this program to end before it gives up with
    // "The program did not close.": 1 ms to 1 hour. The program is started
    // once this one has ended and the pause is over, whichever comes later.
    std::chrono::milliseconds waitBound = std::chrono::seconds(60);

    // How long Boomerun watches the new instance: one that fails within this
    // time brings Boomerun's error panel back. 0 to 60 s.
    std::chrono::milliseconds settleTime = std::chrono::seconds(2);

    // The loop guard: a restart is refused when this program was already
    // restarted loopLimit times (1 to 100) within the last loopWindow (1 ms to
    // 1 hour), as Boomerun's run record tells.
    int loopLimit = 3;
    std::chrono::milliseconds loopWindow = std::chrono::seconds(60);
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
    restartLoop,              // restarted loopLimit times within loopWindow already
    waitOutOfRange,           // the wait bound is not 1 ms to 1 hour
    settleOutOfRange,         // the settle time is not 0 to 60 s
    loopGuardOutOfRange,      // the loop limit is not 1 to 100, or the window not 1 ms to 1 hour
    directoryNotFound,        // the working directory is not an absolute path to a directory
    handOverNotWritten,       // the hand-over file for Boomerun could not be written
};

struct RestartResult {
    RestartStatus status = RestartStatus::started;
    std::string errorText;  // a sentence the caller can show; empty when started

    bool started() const { return status == RestartStatus::started; }
    explicit operator bool() const { return started(); }
};

// Restarts a program, normally the calling one, through Boomerun: checks
// everything that would make the call fail, and only then starts Boomerun
// with the composed call line and a hand-over (this process, so that Boomerun
// waits for it to end; the arguments, the directory and the times asked for),
// directly (no shell), in a session of its own and with no inherited
// descriptor. The caller closes once this returns a
// started result; on any other result nothing was started and the caller
// goes on, with errorText to show.
RestartResult restart(const RestartOptions& options = RestartOptions());

// The same with the usual choices spelled out.
RestartResult restart(const std::string& message, Visibility visibility, int pause);

// Whether this program was started by Boomerun as a restart: BOOMERUN_RESTARTED
// was 1 in its environment as it started (recorded before main). The variable
// is taken out of the environment, so that programs this one starts do not
// inherit it; every call gives the same answer.
bool wasRestarted();

}  // namespace boomerun

#endif

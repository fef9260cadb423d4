// A program that restarts itself through Boomerun. Started with --restart it
// asks Boomerun to start it again and closes once Boomerun is on its way;
// Boomerun waits until this instance has ended, then starts the new one with
// the same arguments, in the same directory. The new instance learns that it
// was restarted and does not ask again.

#include <boomerun_restart/restart.hpp>

#include <chrono>
#include <iostream>
#include <string_view>

int main(int argc, char** argv)
{
    if (boomerun::wasRestarted()) {
        std::cout << "restart_self is running again, restarted by Boomerun.\n";
        return 0;
    }
    if (argc < 2 || std::string_view(argv[1]) != "--restart") {
        std::cout << "restart_self is running.\n";
        return 0;
    }

    boomerun::RestartOptions options;
    options.message = "Restarting the example";
    options.pause = 3;
    // The arguments and the directory this instance was started with are
    // handed over as they are. Boomerun gives this instance 10 s to close
    // and watches the new one for 1 s, coming back with its error panel if
    // that one fails at once.
    options.waitBound = std::chrono::seconds(10);
    options.settleTime = std::chrono::seconds(1);
    const boomerun::RestartResult result = boomerun::restart(options);
    if (!result) {
        // Nothing was started: this instance goes on and says why.
        std::cerr << "restart_self cannot restart: " << result.errorText << '\n';
        return 1;
    }
    std::cout << "Boomerun will start restart_self again; this instance closes.\n";
    return 0;
}

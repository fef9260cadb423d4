// A program that restarts through the restart library and is slow to close:
// it asks Boomerun to start the program (hidden, handing over no arguments,
// the settle time and the loop guard out of the way of repeated runs), stays
// on for the given time, then prints the moment it ends on the monotonic
// clock and ends.
//
//   late_caller <Boomerun> <program> <pause> <linger ms>
#include "MonotonicClock.h"

#include <boomerun_restart/restart.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char* argv[])
{
    if (argc != 5)
        return 2;
    boomerun::RestartOptions options;
    options.relauncher = argv[1];
    options.program = argv[2];
    options.pause = std::atoi(argv[3]);
    options.visibility = boomerun::Visibility::hidden;
    options.replaceArguments = true;
    options.settleTime = std::chrono::milliseconds(0);
    options.loopWindow = std::chrono::milliseconds(1);
    const boomerun::RestartResult result = boomerun::restart(options);
    if (!result) {
        std::fprintf(stderr, "%s\n", result.errorText.c_str());
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(argv[4])));
    std::printf("ended_ns %lld\n", bench::monotonicNs());
    std::fflush(stdout);
    return 0;
}

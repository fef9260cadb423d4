// Says what the library recorded as this program started, after main has
// moved to another directory: whether it was started as a restart (asked
// twice in C++ and once in C), whether the variable is still in its
// environment afterwards, its directory and its arguments, a line each.

#include "restart/RecordedStart.h"

#include <boomerun_restart/restart.h>
#include <boomerun_restart/restart.hpp>

#include <unistd.h>

#include <cstdlib>
#include <iostream>

int main()
{
    // The answers must be the start's, not the present's.
    if (::chdir("/") != 0)
        return 2;
    const bool first = boomerun::wasRestarted();
    const bool second = boomerun::wasRestarted();
    const int inC = boomerun_was_restarted();
    std::cout << "restarted " << first << ' ' << second << ' ' << inC << '\n'
              << "variable " << (std::getenv("BOOMERUN_RESTARTED") != nullptr ? "set" : "unset") << '\n'
              << "directory " << boomerun::recordedStart().workingDirectory << '\n';
    for (const std::string& argument : boomerun::recordedStart().arguments)
        std::cout << "argument " << argument << '\n';
    return 0;
}

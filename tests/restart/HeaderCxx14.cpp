// The C++ header as a C++14 compiler takes it: this file builds with
// -std=c++14 -pedantic and every warning an error.
#include <boomerun_restart/restart.hpp>

bool restartFromCxx14()
{
    boomerun::RestartOptions options;
    options.visibility = boomerun::Visibility::hidden;
    return static_cast<bool>(boomerun::restart(options));
}

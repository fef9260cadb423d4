#pragma once

#include "common/CallLineRules.h"

#include <string>

namespace boomerun {

enum class Visibility { hidden, visible };

// What a restart asks Boomerun for. The defaults restart the calling program
// with no message, Boomerun's window visible and the usual pause.
struct RestartOptions {
    std::string message;  // shown on Boomerun's window; empty for none
    Visibility visibility = Visibility::visible;
    int pause = common::call_line::defaultPause;  // ticks of 400 ms

    // The program Boomerun starts. Empty: this program, or the AppImage file
    // named by $APPIMAGE when it runs from one.
    std::string program;

    // Boomerun itself. Empty: Boomerun beside the calling program (beside the
    // AppImage file when it runs from one), else in the binary directory of
    // the installation this library belongs to.
    std::string relauncher;
};

}  // namespace boomerun

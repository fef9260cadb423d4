#pragma once

#include "common/CallLineRules.h"

#include <cstddef>
#include <string>
#include <variant>

namespace relauncher {

// Parameters 1 to 4 of the call line, as they arrived.
struct CallParameters {
    std::string program;     // 1: the program to call back
    std::string message;     // 2: the message for the start panel, or "0"
    std::string visibility;  // 3: exactly "0" hides the window for the pause
    std::string pauseCount;  // 4: ticks of 400 ms, 2 to 20
};

// What an accepted call line asks for. An unusable message, visibility or
// pause count leaves its default: no message, visible, 4 ticks.
struct CallAccepted {
    std::string message;  // empty: no message
    bool hideFlag = false;
    int pauseCount = common::call_line::defaultPause;
    // The program as the existence check found it: parameter 1 made absolute
    // against the current directory of the check. The launch starts this
    // path, whatever directory is current by then.
    std::string program{};

    friend bool operator==(const CallAccepted&, const CallAccepted&) = default;
};

// The three error lines of the information panel: A for a missing program,
// B for a path that is too long, C for a call of Boomerun itself.
enum class ErrorLine { A, B, C };

struct CallRejected {
    ErrorLine line = ErrorLine::A;
    std::string text;

    friend bool operator==(const CallRejected&, const CallRejected&) = default;
};

using CallCheckOutcome = std::variant<CallAccepted, CallRejected>;

// Runs the checks of the call line in their order; the first that fails
// decides. The program must be given, must exist (wildcards allowed; a
// relative path is taken from the current directory, and its full path must
// be one the system takes: common::lookUpProgram), must not be Boomerun's
// own path (exact comparison) and must not be longer than
// common::call_line::maximumProgramLength bytes. The last two concern the
// parameter as written.
CallCheckOutcome checkCallLine(const CallParameters& parameters, const std::string& ownExecutablePath);

}  // namespace relauncher

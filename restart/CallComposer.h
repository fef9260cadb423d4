#pragma once

#include "common/CallLineRules.h"

#include <string>

namespace boomerun {

// The values a call of Boomerun is made of.
struct CallValues {
    std::string callProg;      // the program the call string starts, normally Boomerun
    std::string callBackProg;  // parameter 1: the program Boomerun is to start
    std::string callMessage;   // parameter 2: the message, empty for none
    int visibleIndex = 1;      // parameter 3: 0 hidden, 1 visible
    int pausePosition = common::call_line::defaultPause;  // parameter 4: the pause in ticks
};

// The call string: the quoted program to call followed by the call line.
// A path shorter than 2 characters is unset and holds a quoted question mark,
// so the later values keep their places; an empty message is written as 0,
// because an empty quoted pair would be skipped when the line is split.
// Nothing inside the quotes is escaped.
std::string composeCallString(const CallValues& values);

}  // namespace boomerun

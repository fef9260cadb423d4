#pragma once

#include <string>

namespace boomerun {

// Why the system just refused to start a program, from the error the failed
// start left; the argument size limit is named as such.
std::string launchFailureReason();

}  // namespace boomerun

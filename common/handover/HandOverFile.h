#pragma once

#include "common/handover/HandOver.h"

#include <optional>
#include <string>

namespace common {

// The variable through which a restarting program names its hand-over file.
inline constexpr const char* handOverVariable = "BOOMERUN_HANDOVER";

// The hand-over file's path from the environment, and the variable removed
// from it, so that no program started from here inherits it. Empty when the
// variable was not set.
std::string takeHandOverPath();

// A hand-over file read, or why it was not taken.
struct HandOverReading {
    std::optional<HandOver> handOver;
    // Set when it was refused: why, in a few words.
    std::string refusal;
};

// Verifies and reads the hand-over file: it must be a regular file of this
// user's, not a link, that no one else may read, with one link and of at
// most handOverLargestFile bytes, and well formed with an absolute
// directory. A verified file is removed once read.
HandOverReading readHandOverFile(const std::string& path);

}  // namespace common

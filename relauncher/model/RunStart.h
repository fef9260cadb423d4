#pragma once

#include "common/handover/HandOver.h"

#include <chrono>
#include <optional>
#include <string>

namespace relauncher {

// What Boomerun knew as it started, before its window: the hand-over from
// the program that asked for its restart, if one was verified, the directory
// Boomerun was started in (the program starts there without a hand-over,
// whatever directory the save dialog visits meanwhile) and when the run
// began.
struct RunStart {
    std::optional<common::HandOver> handOver;
    std::string startDirectory;
    std::chrono::system_clock::time_point began = std::chrono::system_clock::now();
    std::chrono::steady_clock::time_point beganSteady = std::chrono::steady_clock::now();
};

}  // namespace relauncher

#pragma once

#include "common/process/DisplayPlatforms.h"

#include <functional>
#include <string>
#include <vector>

namespace boomerun {

// One display Boomerun's window may show on, and the sockets its server
// listens on ("@" first: an abstract socket). No sockets: it cannot be told
// from here whether it answers (a display on another host), so it counts as
// answering.
struct DisplayAddress {
    std::string shown;  // as the user set it, e.g. "DISPLAY=:1"
    std::vector<std::string> sockets;

    bool operator==(const DisplayAddress&) const = default;
};

// The displays Boomerun's window may use with this setting, as Qt would
// choose among X11 and Wayland; none when the platform asked for needs no
// display of either.
std::vector<DisplayAddress> displayAddresses(const common::DisplaySetting& setting, const std::string& runtimeDirectory);

// Answers whether a socket accepts a connection.
using SocketTest = std::function<bool(const std::string& socket)>;

// Why Boomerun could not show its window: no display named (the check
// Boomerun makes itself before it starts), or none of those named answers.
// Empty when it could.
std::string displayRefusal(const common::DisplaySetting& setting, const std::string& runtimeDirectory,
                           const SocketTest& answers);

// The same for this process's environment, which Boomerun inherits.
// Windows: always empty, its desktop is always there.
std::string currentDisplayRefusal();

}  // namespace boomerun

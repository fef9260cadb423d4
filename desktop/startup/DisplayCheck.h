#pragma once

#include "common/process/DisplayPlatforms.h"

#include <chrono>
#include <string>
#include <vector>

namespace desktop {

// The decision is shared with the restart library, which refuses a restart
// that Boomerun could not show.
using common::DisplaySetting;

// The platform asked for: the last -platform (or --platform) argument, as Qt
// reads it, else the value of QT_QPA_PLATFORM.
std::string requestedPlatform(const std::vector<std::string>& arguments, const std::string& environmentValue);

// The one line (ending in a newline) that tells the user there is surely no
// display, before Qt tries and aborts; empty when the windows may show.
std::string missingDisplay(const DisplaySetting& setting, const std::string& program);

// The one line for a display that is named but could not be opened.
std::string unopenedDisplay(const DisplaySetting& setting, const std::string& program);

// Whether the windows go to a display server (X11 or Wayland) of Qt's own
// choice or as the first platform asked for: only the wait for a server's
// answer can hold up the start with no end.
bool showsOnADisplayServer(const DisplaySetting& setting);

// The one line for a start that waited the whole bound, without progress,
// before its window could be drawn.
std::string stalledStart(const DisplaySetting& setting, const std::string& program, std::chrono::seconds bound);

}  // namespace desktop

#pragma once

#include "common/DisplayPlatforms.h"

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

}  // namespace desktop

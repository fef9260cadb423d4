#pragma once

#include <string>
#include <vector>

namespace desktop {

// What decides whether a program's windows have a display to show on: the
// platform it asks Qt for and the display variables. An empty text stands for
// a variable that is not set, as an empty one names no display either.
struct DisplaySetting {
    std::string platform;        // the -platform argument, else QT_QPA_PLATFORM
    std::string x11Display;      // DISPLAY
    std::string waylandDisplay;  // WAYLAND_DISPLAY
    std::string sessionType;     // XDG_SESSION_TYPE
};

// The platform asked for: the last -platform (or --platform) argument, as Qt
// reads it, else the value of QT_QPA_PLATFORM.
std::string requestedPlatform(const std::vector<std::string>& arguments, const std::string& environmentValue);

// The one line (ending in a newline) that tells the user there is surely no
// display, before Qt tries and aborts; empty when the windows may show. Only
// the X11 and Wayland platforms need a display; one of a list may serve.
std::string missingDisplay(const DisplaySetting& setting, const std::string& program);

// The one line for a display that is named but could not be opened.
std::string unopenedDisplay(const DisplaySetting& setting, const std::string& program);

}  // namespace desktop

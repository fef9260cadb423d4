#pragma once

#include <string>
#include <vector>

namespace common {

// What decides whether a Qt program's windows have a display to show on: the
// platform it asks Qt for and the display variables. An empty text stands for
// a variable that is not set, as an empty one names no display either.
struct DisplaySetting {
    std::string platform;        // the -platform argument, else QT_QPA_PLATFORM
    std::string x11Display;      // DISPLAY
    std::string waylandDisplay;  // WAYLAND_DISPLAY
    std::string sessionType;     // XDG_SESSION_TYPE
};

// The plug-in names in a platform list such as "wayland;xcb" or
// "vnc:size=800x600", lower-cased as Qt takes them.
std::vector<std::string> platformNames(const std::string& platform);

// Why the windows surely have no display, before Qt tries and aborts. Only the
// X11 and Wayland platforms need a display; one of a list may serve.
enum class MissingDisplay {
    none,          // the windows may show
    noVariables,   // Qt's own choice of platform, and neither DISPLAY nor WAYLAND_DISPLAY is set
    noX11Display,  // only xcb is asked for, and DISPLAY is not set
};
MissingDisplay missingDisplayOf(const DisplaySetting& setting);

}  // namespace common

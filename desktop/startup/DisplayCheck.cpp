#include "desktop/startup/DisplayCheck.h"

#include <algorithm>
#include <cctype>

namespace desktop {

namespace {

// The plug-in names in a platform list such as "wayland;xcb" or
// "vnc:size=800x600", lower-cased as Qt takes them.
std::vector<std::string> platformNames(const std::string& platform)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= platform.size()) {
        const std::size_t end = std::min(platform.find(';', start), platform.size());
        std::string entry = platform.substr(start, end - start);
        entry = entry.substr(0, entry.find(':'));
        std::transform(entry.begin(), entry.end(), entry.begin(),
            [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (!entry.empty())
            names.push_back(entry);
        start = end + 1;
    }
    return names;
}

std::string shown(const std::string& name, const std::string& value)
{
    return value.empty() ? name + " not set" : name + "=" + value;
}

}  // namespace

std::string requestedPlatform(const std::vector<std::string>& arguments, const std::string& environmentValue)
{
    std::string platform = environmentValue;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if ((arguments[i] == "-platform" || arguments[i] == "--platform") && i + 1 < arguments.size())
            platform = arguments[++i];
    }
    return platform;
}

std::string missingDisplay(const DisplaySetting& setting, const std::string& program)
{
    const std::vector<std::string> names = platformNames(setting.platform);
    if (names.empty()) {
        // Qt's own choice: X11, or Wayland in a Wayland session, which may
        // reach its display without the variable.
        if (!setting.x11Display.empty() || !setting.waylandDisplay.empty() || setting.sessionType == "wayland")
            return {};
        return program + ": no display to show the window on: DISPLAY and WAYLAND_DISPLAY are not set;"
            " start it on the desktop or name a display, e.g. DISPLAY=:0\n";
    }
    // Every platform of the list is X11 and there is no X11 display.
    const bool onlyX11 = std::all_of(names.begin(), names.end(), [](const std::string& name) { return name == "xcb"; });
    if (!onlyX11 || !setting.x11Display.empty())
        return {};
    return program + ": no display to show the window on: the platform xcb (X11) needs DISPLAY, which is not set;"
        " name a display, e.g. DISPLAY=:0\n";
}

std::string unopenedDisplay(const DisplaySetting& setting, const std::string& program)
{
    const std::string platform = setting.platform.empty() ? std::string("the default platform") : "platform " + setting.platform;
    return program + ": could not open a display for the window (" + platform + ", " + shown("DISPLAY", setting.x11Display)
        + ", " + shown("WAYLAND_DISPLAY", setting.waylandDisplay) + "); name a running display, e.g. DISPLAY=:0\n";
}

}  // namespace desktop

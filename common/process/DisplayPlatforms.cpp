#include "common/process/DisplayPlatforms.h"

#include <algorithm>
#include <cctype>

namespace common {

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

MissingDisplay missingDisplayOf(const DisplaySetting& setting)
{
    const std::vector<std::string> names = platformNames(setting.platform);
    if (names.empty()) {
        // Qt's own choice: X11, or Wayland in a Wayland session, which may
        // reach its display without the variable.
        if (!setting.x11Display.empty() || !setting.waylandDisplay.empty() || setting.sessionType == "wayland")
            return MissingDisplay::none;
        return MissingDisplay::noVariables;
    }
    // Every platform of the list is X11 and there is no X11 display.
    const bool onlyX11 = std::all_of(names.begin(), names.end(), [](const std::string& name) { return name == "xcb"; });
    return onlyX11 && setting.x11Display.empty() ? MissingDisplay::noX11Display : MissingDisplay::none;
}

}  // namespace common

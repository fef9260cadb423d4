/*
 * Settles which platform the start asks Qt for and words the one-line messages for a window that
 * cannot appear. startApplication puts the result of requestedPlatform in a DisplaySetting and
 * asks missingDisplay: an empty answer lets the start go on, and the lines for a display that does
 * not open or does not answer are then made before Qt is tried. The functions keep no state and
 * print nothing themselves.
 */
#include "desktop/startup/DisplayCheck.h"

namespace desktop {

namespace {

std::string shown(const std::string& name, const std::string& value)
{
    // A variable that is set but empty also reads as not set.
    return value.empty() ? name + " not set" : name + "=" + value;
}

std::string displayTried(const DisplaySetting& setting)
{
    const std::string platform = setting.platform.empty() ? std::string("the default platform") : "platform " + setting.platform;
    return platform + ", " + shown("DISPLAY", setting.x11Display) + ", " + shown("WAYLAND_DISPLAY", setting.waylandDisplay);
}

}  // namespace

std::string requestedPlatform(const std::vector<std::string>& arguments, const std::string& environmentValue)
{
    std::string platform = environmentValue;
    // Index 0 is the program's own name. Each option found overwrites the environment's value and
    // any earlier option: "-platform xcb -platform offscreen" gives offscreen. An option with
    // nothing after it is ignored.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if ((arguments[i] == "-platform" || arguments[i] == "--platform") && i + 1 < arguments.size())
            platform = arguments[++i];
    }
    return platform;
}

std::string missingDisplay(const DisplaySetting& setting, const std::string& program)
{
    switch (common::missingDisplayOf(setting)) {
    case common::MissingDisplay::none: return {};
    case common::MissingDisplay::noVariables:
        return program + ": no display to show the window on: DISPLAY and WAYLAND_DISPLAY are not set;"
            " start it on the desktop or name a display, e.g. DISPLAY=:0\n";
    case common::MissingDisplay::noX11Display:
        return program + ": no display to show the window on: the platform xcb (X11) needs DISPLAY, which is not set;"
            " name a display, e.g. DISPLAY=:0\n";
    }
    return {};
}

std::string unopenedDisplay(const DisplaySetting& setting, const std::string& program)
{
    return program + ": could not open a display for the window (" + displayTried(setting)
        + "); name a running display, e.g. DISPLAY=:0\n";
}

bool showsOnADisplayServer(const DisplaySetting& setting)
{
    // Qt takes the first platform of a list that it can load.
    const std::vector<std::string> names = common::platformNames(setting.platform);
    // With no name Qt chooses by itself, which counts as a display server. rfind from position 0
    // matches only at the start, so wayland-egl counts too, while a list that begins with
    // offscreen does not.
    return names.empty() || names.front() == "xcb" || names.front().rfind("wayland", 0) == 0;
}

std::string stalledStart(const DisplaySetting& setting, const std::string& program, std::chrono::seconds bound)
{
    return program + ": the window could not be shown: the start waited " + std::to_string(bound.count())
        + " s without progress (" + displayTried(setting)
        + "); the display server or the session bus does not answer, or the system leaves too little memory (ulimit -v)\n";
}

}  // namespace desktop

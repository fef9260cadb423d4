/*
 * Works out, before Boomerun is started, whether its window would have a display to show on. The
 * settings are first checked for a missing variable, then turned into candidate displays with the
 * sockets their servers listen on, and the caller's socket test is tried on those. One display
 * that answers, or that cannot be tested, is enough for an empty result; otherwise the text names
 * each display tried. The socket test is passed in, so nothing here opens a connection itself.
 */
#include "restart/DisplayReach.h"

#include <algorithm>
#include <cctype>

namespace boomerun {

namespace {

std::string shown(const std::string& name, const std::string& value)
{
    return value.empty() ? name + " not set" : name + "=" + value;
}

// An X display on this machine, ":N", ":N.S" or "unix:N", listens on its
// socket in /tmp/.X11-unix, by path or as an abstract socket.
DisplayAddress x11Address(const std::string& display)
{
    // The address starts without sockets, and the early return and a remote host leave it so,
    // which makes it count as answering.
    DisplayAddress address{shown("DISPLAY", display), {}};
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos)
        return address;
    const std::string host = display.substr(0, colon);
    // For ":1.0" the colon is at 0 and the dot at 2, so 2 - 0 - 1 = 1 character is taken: "1".
    // Without a dot, find gives npos and the length is so large that substr takes the rest of the
    // text.
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    const bool numeric = !number.empty() && std::all_of(number.begin(), number.end(), [](unsigned char c) {
        return std::isdigit(c) != 0;
    });
    if ((host.empty() || host == "unix") && numeric) {
        const std::string path = "/tmp/.X11-unix/X" + number;
        address.sockets = {"@" + path, path};
    }
    return address;
}

DisplayAddress waylandAddress(const std::string& display, const std::string& runtimeDirectory)
{
    // An unset variable is tried as wayland-0, yet the address is still shown as not set, so a
    // refusal reports what the user really has. A name starting with a slash is a full socket
    // path; any other needs the runtime directory, and without one there is no socket to test.
    const std::string name = display.empty() ? std::string("wayland-0") : display;
    DisplayAddress address{shown("WAYLAND_DISPLAY", display), {}};
    if (name.front() == '/')
        address.sockets = {name};
    else if (!runtimeDirectory.empty())
        address.sockets = {runtimeDirectory + '/' + name};
    return address;
}

bool isWayland(const std::string& platformName)
{
    // Compares only the first 7 characters, so variants such as "wayland-egl" match too.
    return platformName.compare(0, 7, "wayland") == 0;
}

}  // namespace

std::vector<DisplayAddress> displayAddresses(const common::DisplaySetting& setting, const std::string& runtimeDirectory)
{
    const std::vector<std::string> names = common::platformNames(setting.platform);
    const bool someNeedNoDisplay = std::any_of(names.begin(), names.end(), [](const std::string& name) {
        return name != "xcb" && !isWayland(name);
    });
    // One platform name that is neither X11 nor Wayland is enough to return no addresses, which
    // displayRefusal takes as no reason to refuse.
    if (someNeedNoDisplay)
        return {};
    const bool x11 = names.empty() || std::find(names.begin(), names.end(), "xcb") != names.end();
    // With no platform named, a session of type wayland is enough to try Wayland, even when
    // WAYLAND_DISPLAY is unset.
    const bool wayland = names.empty() ? !setting.waylandDisplay.empty() || setting.sessionType == "wayland"
                                       : std::any_of(names.begin(), names.end(), isWayland);
    std::vector<DisplayAddress> addresses;
    if (wayland)
        addresses.push_back(waylandAddress(setting.waylandDisplay, runtimeDirectory));
    if (x11 && !setting.x11Display.empty())
        addresses.push_back(x11Address(setting.x11Display));
    return addresses;
}

std::string displayRefusal(const common::DisplaySetting& setting, const std::string& runtimeDirectory,
                           const SocketTest& answers)
{
    switch (common::missingDisplayOf(setting)) {
    case common::MissingDisplay::noVariables:
        return "There is no display for Boomerun's window: DISPLAY and WAYLAND_DISPLAY are not set.";
    case common::MissingDisplay::noX11Display:
        return "There is no display for Boomerun's window: the platform xcb (X11) needs DISPLAY, which is not set.";
    case common::MissingDisplay::none: break;
    }
    const std::vector<DisplayAddress> addresses = displayAddresses(setting, runtimeDirectory);
    std::string tried;
    for (const DisplayAddress& address : addresses) {
        // Returns at the first display that answers, so later ones are not tested.
        if (address.sockets.empty() || std::any_of(address.sockets.begin(), address.sockets.end(), answers))
            return {};
        tried += (tried.empty() ? "" : ", ") + address.shown;
    }
    // Without this check an empty list would reach the refusal below, with nothing between its
    // parentheses.
    if (addresses.empty())
        return {};
    return "There is no display for Boomerun's window: the display named does not answer (" + tried + ").";
}

}  // namespace boomerun

// The display check made before anything starts: Boomerun's own check that a
// display is named, then whether one of those named answers.

#include "restart/DisplayReach.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using boomerun::DisplayAddress;
using common::DisplaySetting;

// The addresses are compared in order. With no platform chosen and both displays named, Wayland
// comes before X11; the platform xcb or wayland leaves just its own. An X11 display gives two
// sockets, the one marked "@" before the plain path, and its screen number is dropped: ":12.1"
// leads to X12.
TEST(DisplayAddresses, AsQtWouldChooseAmongX11AndWayland)
{
    const std::string x0 = "/tmp/.X11-unix/X0";
    const std::string x12 = "/tmp/.X11-unix/X12";
    const struct {
        DisplaySetting setting;
        // Each expected address pairs the text that a refusal would show with the sockets to try.
        std::vector<DisplayAddress> addresses;
    } cases[] = {
        {{"", ":0", "", ""}, {{"DISPLAY=:0", {"@" + x0, x0}}}},
        {{"", ":12.1", "", ""}, {{"DISPLAY=:12.1", {"@" + x12, x12}}}},
        {{"", "unix:0", "", ""}, {{"DISPLAY=unix:0", {"@" + x0, x0}}}},
        // Another host cannot be asked from here: it counts as answering.
        {{"", "remote.example:0", "", ""}, {{"DISPLAY=remote.example:0", {}}}},
        {{"", "", "wayland-1", ""}, {{"WAYLAND_DISPLAY=wayland-1", {"/run/user/1000/wayland-1"}}}},
        {{"", "", "/run/compositor/socket", ""}, {{"WAYLAND_DISPLAY=/run/compositor/socket", {"/run/compositor/socket"}}}},
        {{"", "", "", "wayland"}, {{"WAYLAND_DISPLAY not set", {"/run/user/1000/wayland-0"}}}},
        {{"", ":0", "wayland-0", ""},
         {{"WAYLAND_DISPLAY=wayland-0", {"/run/user/1000/wayland-0"}}, {"DISPLAY=:0", {"@" + x0, x0}}}},
        {{"xcb", ":0", "wayland-0", ""}, {{"DISPLAY=:0", {"@" + x0, x0}}}},
        {{"wayland", ":0", "wayland-0", ""}, {{"WAYLAND_DISPLAY=wayland-0", {"/run/user/1000/wayland-0"}}}},
        // A platform that needs no display, alone or in a list.
        {{"offscreen", "", "", ""}, {}},
        {{"xcb;offscreen", ":0", "", ""}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.platform + " / " + c.setting.x11Display + " / " + c.setting.waylandDisplay);
        EXPECT_EQ(boomerun::displayAddresses(c.setting, "/run/user/1000"), c.addresses);
    }
}

// A bare name such as wayland-0 is looked up under the runtime directory, so without that
// directory no path can be formed. The address is still returned, with its list of sockets empty.
TEST(DisplayAddresses, WaylandByNameNeedsTheRuntimeDirectory)
{
    const std::vector<DisplayAddress> addresses = boomerun::displayAddresses({"", "", "wayland-0", ""}, "");
    // front() on an empty vector is undefined, so a wrong size has to end the test here.
    ASSERT_EQ(addresses.size(), 1u);
    EXPECT_TRUE(addresses.front().sockets.empty());
}

TEST(DisplayRefusal, NoDisplayNamedOrNoneAnswers)
{
    // Display 0 listens under its "@" name alone, so the ":0" case passes only if one answering
    // socket out of an address's two is enough.
    const std::set<std::string> listening{"@/tmp/.X11-unix/X0", "/run/user/1000/wayland-0"};
    // Takes the place of a real connection attempt, so the result does not depend on the displays
    // of the machine running the test.
    const auto answers = [&](const std::string& socket) { return listening.count(socket) > 0; };
    const struct {
        DisplaySetting setting;
        const char* refusal;  // a piece of it; empty: none
    } cases[] = {
        {{"", "", "", ""}, "DISPLAY and WAYLAND_DISPLAY are not set"},
        {{"xcb", "", "wayland-0", ""}, "the platform xcb (X11) needs DISPLAY"},
        {{"", ":1", "", ""}, "does not answer (DISPLAY=:1)"},
        {{"", ":1", "wayland-9", ""}, "does not answer (WAYLAND_DISPLAY=wayland-9, DISPLAY=:1)"},
        {{"", ":0", "", ""}, ""},
        {{"", ":1", "wayland-0", ""}, ""},
        {{"", "", "", "wayland"}, ""},
        {{"", "remote.example:0", "", ""}, ""},
        {{"offscreen", "", "", ""}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.platform + " / " + c.setting.x11Display + " / " + c.setting.waylandDisplay);
        const std::string refusal = boomerun::displayRefusal(c.setting, "/run/user/1000", answers);
        // An empty piece needs its own branch: find("") matches in any string, so the search below
        // would pass even for an unwanted refusal.
        if (*c.refusal == '\0') {
            EXPECT_EQ(refusal, "");
        } else {
            EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
            // rfind from position 0 can match only at the start, so this checks how the text
            // begins.
            EXPECT_EQ(refusal.rfind("There is no display for Boomerun's window", 0), 0u) << refusal;
        }
    }
}

}  // namespace

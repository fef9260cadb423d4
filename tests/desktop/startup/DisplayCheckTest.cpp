/*
 * Checks how a start request is turned into a platform choice and how a display that is absent,
 * won't open or doesn't answer is reported. Arguments and environment are passed in as plain
 * values, so the cases need neither a window system nor changes to the process's own variables.
 * Tables pair each setting with a verdict or with words its message must contain. The messages are
 * searched for parts rather than compared whole, so their wording may change around those parts.
 */
#include "desktop/startup/DisplayCheck.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using desktop::DisplaySetting;

TEST(RequestedPlatform, TheLastArgumentOverTheEnvironment)
{
    // Among the arguments the last option wins: "-platform xcb -platform offscreen" gives
    // "offscreen". An option without a name falls back to the environment, so a bare "-platform"
    // with "xcb" there still gives "xcb".
    const struct {
        std::vector<std::string> arguments;
        const char* environment;
        const char* platform;
    } cases[] = {
        {{"Boomprobe"}, "", ""},
        {{"Boomprobe"}, "offscreen", "offscreen"},
        {{"Boomprobe", "-platform", "offscreen"}, "", "offscreen"},
        {{"Boomprobe", "--platform", "minimal"}, "xcb", "minimal"},
        {{"Boomprobe", "-platform", "xcb", "-platform", "offscreen"}, "", "offscreen"},
        // A name only counts after the option; the option alone names none.
        {{"Boomprobe", "offscreen"}, "xcb", "xcb"},
        {{"Boomprobe", "-platform"}, "xcb", "xcb"},
        // The program's own name is never an option.
        {{"-platform", "offscreen"}, "", ""},
    };
    for (const auto& c : cases) {
        std::string shown;
        // The rows have no names, so the joined arguments tell which one failed.
        for (const std::string& argument : c.arguments)
            shown += argument + " ";
        EXPECT_EQ(desktop::requestedPlatform(c.arguments, c.environment), c.platform) << shown;
    }
}

TEST(MissingDisplay, OnlyWhenNoPlatformAskedForCanShow)
{
    // The four strings of a setting are the platform, DISPLAY, WAYLAND_DISPLAY and
    // XDG_SESSION_TYPE. A variable counts only for a platform that can use it: "wayland-0" is
    // enough for Qt's own choice, yet "xcb" with the same socket and no DISPLAY is still missing
    // one. In a list, one entry that needs no display is enough, as in "xcb;offscreen".
    const struct {
        DisplaySetting setting;
        bool missing;
    } cases[] = {
        // Qt's own choice of platform.
        {{"", "", "", ""}, true},
        {{"", ":0", "", ""}, false},
        {{"", "", "wayland-0", ""}, false},
        {{"", "", "", "wayland"}, false},  // the Wayland session's usual socket
        {{"", "", "", "x11"}, true},
        // X11 asked for.
        {{"xcb", "", "", ""}, true},
        {{"XCB", "", "", ""}, true},
        {{"xcb", "", "wayland-0", ""}, true},
        {{"xcb", ":1", "", ""}, false},
        {{"xcb:foo=bar", "", "", ""}, true},
        {{"xcb;xcb", "", "", ""}, true},
        // Platforms that need no display, alone or after X11 in a list.
        {{"offscreen", "", "", ""}, false},
        {{"minimal", "", "", ""}, false},
        {{"vnc:size=800x600", "", "", ""}, false},
        {{"xcb;offscreen", "", "", ""}, false},
        {{";", "", "", ""}, true},
        // Wayland finds its socket without the variable.
        {{"wayland", "", "", ""}, false},
    };
    for (const auto& c : cases) {
        // An empty line is the verdict that no display is missing, so one call gives both the
        // answer and the message.
        const std::string line = desktop::missingDisplay(c.setting, "Boomprobe");
        const std::string shown = "platform \"" + c.setting.platform + "\", DISPLAY \"" + c.setting.x11Display
            + "\", WAYLAND_DISPLAY \"" + c.setting.waylandDisplay + "\", XDG_SESSION_TYPE \"" + c.setting.sessionType + "\"";
        EXPECT_EQ(!line.empty(), c.missing) << shown << ": " << line;
    }
}

TEST(MissingDisplay, IsOneLineNamingTheProgramAndHowToNameADisplay)
{
    // Both settings lack a display, so each must produce a message: one for Qt's own choice, one
    // for X11 asked for by name.
    for (const DisplaySetting& setting : {DisplaySetting{"", "", "", ""}, DisplaySetting{"xcb", "", "", ""}}) {
        const std::string line = desktop::missingDisplay(setting, "Boomerun");
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(line.rfind("Boomerun: ", 0), 0u) << line;
        EXPECT_NE(line.find("DISPLAY=:0"), std::string::npos) << line;
        // Must come before the newline check: for an empty line, find gives npos and size() - 1
        // wraps round to the same value, so that check would pass.
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    }
}

TEST(UnopenedDisplay, NamesWhatWasTried)
{
    // Empty strings must be reported in words, as "default platform" or "not set", while given
    // values appear as they were passed.
    const struct {
        DisplaySetting setting;
        std::vector<const char*> parts;
    } cases[] = {
        {{"", ":99", "", ""}, {"Boomerun: ", "default platform", "DISPLAY=:99", "WAYLAND_DISPLAY not set", "DISPLAY=:0"}},
        {{"wayland", "", "w-1", ""}, {"platform wayland", "DISPLAY not set", "WAYLAND_DISPLAY=w-1"}},
    };
    for (const auto& c : cases) {
        const std::string line = desktop::unopenedDisplay(c.setting, "Boomerun");
        for (const char* part : c.parts)
            EXPECT_NE(line.find(part), std::string::npos) << line << " lacks " << part;
        // The first newline is also the last character, so the message is one finished line.
        EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    }
}

TEST(ShowsOnADisplayServer, QtsOwnChoiceOrAServerFirstInTheList)
{
    // Here the first entry decides, so "offscreen;xcb" does not count although X11 is in the list.
    const struct {
        const char* platform;
        bool showsOnAServer;
    } cases[] = {
        {"", true},
        {"xcb", true},
        {"XCB", true},
        {"wayland-egl", true},
        {"wayland;xcb", true},
        {"offscreen", false},
        {"minimal", false},
        {"vnc:size=800x600", false},
        {"offscreen;xcb", false},
    };
    // DISPLAY is the same in each case, so the platform alone makes the difference.
    for (const auto& c : cases)
        EXPECT_EQ(desktop::showsOnADisplayServer({c.platform, ":0", "", ""}), c.showsOnAServer) << c.platform;
}

TEST(StalledStart, NamesTheWaitTheDisplayAndTheLikelyCauses)
{
    // The wait is passed in and only reported, so the test does not spend ten seconds.
    const std::string line = desktop::stalledStart({"xcb", "127.0.0.1:150", "", ""}, "Boomprobe", std::chrono::seconds{10});
    for (const char* part : {"Boomprobe: ", "waited 10 s without progress", "platform xcb", "DISPLAY=127.0.0.1:150",
                             "WAYLAND_DISPLAY not set", "does not answer", "ulimit -v"})
        EXPECT_NE(line.find(part), std::string::npos) << line << " lacks " << part;
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
}

}  // namespace

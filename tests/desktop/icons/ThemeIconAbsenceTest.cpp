/*
 * Checks when ThemeIconAbsence claims that an icon name is nowhere to be found, which it may do
 * only if the icon caches and image folders rule the name out. Each Case pairs a Setting with a
 * name; proved() builds real theme folders in a temporary directory, changes them as the setting
 * says, and asks. File times are part of the input, so the order of writing and ageing matters.
 * Two further tests cover an empty theme name and the environment variables that decide whether
 * Qt's own loader answers.
 */
#include "desktop/icons/ThemeIconAbsence.h"

#include "IconCacheBytes.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

namespace {

using desktop::ThemeIconAbsence;
using testing_support::IconCacheBytes;
using testing_support::TempDirectory;

const IconCacheBytes probeCache{.folders = {"16x16/actions"}, .icons = {{"window-close", {0}}}};
const IconCacheBytes emptyCache{.folders = {"16x16/actions"}, .icons = {}};

// How a case's folders differ from a theme "probe" with a current cache that
// lists window-close only, inheriting from nothing, beside an empty image folder.
enum class Setting {
    AsIs,
    NoCache,
    CacheOlderThanFolder,
    ListedFolderNewerThanCache,
    CacheIsAPipe,
    InheritsThemeWithoutCache,
    InheritsThemeWithCache,
    InheritsQuoted,
    HicolorWithoutCache,
    FallbackImage,
    FallbackThemeWithoutCache,
    MissingTheme,
};

struct Case {
    const char* description;
    Setting setting;
    const char* name;
    // What proved() must return; false means only that absence is not shown, not that the icon
    // exists.
    bool proved;
};

// GoogleTest finds this through the argument's type and prints the description when a case fails.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.description;
}

// Writes a theme with one folder, 16x16/actions. An empty inherits leaves the Inherits line out,
// and a null cache leaves the theme without one.
void writeTheme(const TempDirectory& folder, const std::string& theme, const std::string& inherits,
                const IconCacheBytes* cache)
{
    folder.writeFile("icons/" + theme + "/index.theme",
                     "[Icon Theme]\nName=" + theme + "\n" + (inherits.empty() ? "" : "Inherits=" + inherits + "\n")
                         + "Directories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n");
    folder.makeDirectory("icons/" + theme + "/16x16/actions");
    // Written after the folders, so that its time is not older than theirs.
    if (cache != nullptr)
        cache->write(folder.file("icons/" + theme + "/icon-theme.cache"));
}

void age(const std::string& path, std::chrono::seconds by)
{
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - by);
}

bool proved(const Case& c)
{
    TempDirectory folder;
    folder.makeDirectory("pixmaps");
    std::string inherits;
    if (c.setting == Setting::InheritsThemeWithoutCache || c.setting == Setting::InheritsThemeWithCache)
        inherits = "parent";
    // The quotes go into index.theme as part of the value, and no parent theme is written.
    if (c.setting == Setting::InheritsQuoted)
        inherits = "\"parent\"";
    writeTheme(folder, "probe", inherits, c.setting == Setting::NoCache ? nullptr : &probeCache);
    const std::string probe = folder.file("icons/probe");
    switch (c.setting) {
    case Setting::CacheOlderThanFolder:
        age(probe + "/icon-theme.cache", std::chrono::seconds(60));
        break;
    case Setting::ListedFolderNewerThanCache:
        // The theme's folder ends up 120 seconds back and the cache 60, so the cache is newer than
        // the theme's folder and only 16x16/actions, left at the present, is newer than the cache.
        age(probe + "/icon-theme.cache", std::chrono::seconds(60));
        age(probe, std::chrono::seconds(120));
        break;
    case Setting::CacheIsAPipe:
        std::filesystem::remove(probe + "/icon-theme.cache");
        // Opening a pipe for reading waits for a writer, and none comes here, so a plain blocking
        // open would hang the test.
        EXPECT_EQ(::mkfifo((probe + "/icon-theme.cache").c_str(), 0600), 0);
        break;
    case Setting::InheritsThemeWithoutCache:
        writeTheme(folder, "parent", "", nullptr);
        break;
    case Setting::InheritsThemeWithCache:
        writeTheme(folder, "parent", "", &emptyCache);
        break;
    case Setting::HicolorWithoutCache:
        // No index names hicolor, yet its missing cache must prevent the proof, since icon themes
        // fall back to it.
        writeTheme(folder, "hicolor", "", nullptr);
        break;
    case Setting::FallbackImage:
        // The file's name alone counts here, so its contents need not be an image.
        folder.writeFile("pixmaps/help-about.png", "not read");
        break;
    case Setting::FallbackThemeWithoutCache:
        writeTheme(folder, "fallback", "", nullptr);
        break;
    // The remaining settings are handled by the inherits value, the cache pointer or the theme
    // name, or change nothing.
    default:
        break;
    }
    // The first search path is never created, so each case also covers a path that is not there.
    ThemeIconAbsence absence({.searchPaths = {folder.file("elsewhere"), folder.file("icons")},
                              .themeName = c.setting == Setting::MissingTheme ? "missing" : "probe",
                              .fallbackThemeName = "fallback",
                              .fallbackSearchPaths = {folder.file("pixmaps")}});
    return absence.proved(c.name);
}

class ThemeIconAbsenceCases : public ::testing::TestWithParam<Case> {};

TEST_P(ThemeIconAbsenceCases, ProvesOnlyWhatTheCachesShow)
{
    EXPECT_EQ(proved(GetParam()), GetParam().proved);
}

INSTANTIATE_TEST_SUITE_P(
    ThemeIconAbsence, ThemeIconAbsenceCases,
    ::testing::Values(
        Case{"a name the cache does not list", Setting::AsIs, "help-about", true},
        Case{"a name the cache lists", Setting::AsIs, "window-close", false},
        Case{"a name that is a path", Setting::AsIs, "16x16/actions/help-about", false},
        Case{"no cache", Setting::NoCache, "help-about", false},
        Case{"a cache older than its folder", Setting::CacheOlderThanFolder, "help-about", false},
        Case{"a listed folder newer than the cache", Setting::ListedFolderNewerThanCache, "help-about", false},
        Case{"a pipe in place of the cache", Setting::CacheIsAPipe, "help-about", false},
        Case{"an inherited theme without a cache", Setting::InheritsThemeWithoutCache, "help-about", false},
        Case{"an inherited theme with a cache", Setting::InheritsThemeWithCache, "help-about", true},
        Case{"an inherited theme named in quotes", Setting::InheritsQuoted, "help-about", false},
        Case{"hicolor without a cache", Setting::HicolorWithoutCache, "help-about", false},
        Case{"an image of the name in the image folder", Setting::FallbackImage, "help-about", false},
        Case{"another name than the image folder's", Setting::FallbackImage, "go-next", true},
        Case{"the fallback theme without a cache", Setting::FallbackThemeWithoutCache, "help-about", false},
        Case{"a theme that is not there", Setting::MissingTheme, "help-about", true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::to_string(info.index); });

TEST(ThemeIconAbsence, WithoutAThemeNothingIsLookedUp)
{
    // An empty theme name settles it even with a fallback theme named.
    ThemeIconAbsence absence({.searchPaths = {}, .themeName = "", .fallbackThemeName = "hicolor",
                              .fallbackSearchPaths = {}});
    EXPECT_TRUE(absence.proved("window-close"));
}

TEST(ThemeIconAbsence, QtsLoaderAnswersUnlessADesktopsPluginMay)
{
    // Where XDG_CURRENT_DESKTOP is a list, one unknown entry is enough for a no: ubuntu:GNOME
    // gives false although GNOME alone gives true.
    const struct {
        const char* description;
        std::map<std::string, std::string> environment;
        bool answers;
    } cases[] = {
        {"no desktop named", {}, true},
        {"a platform theme named", {{"QT_QPA_PLATFORMTHEME", "gtk3"}}, false},
        {"GNOME", {{"XDG_CURRENT_DESKTOP", "GNOME"}}, true},
        {"GNOME in small letters", {{"XDG_CURRENT_DESKTOP", "gnome"}}, true},
        {"a list with a desktop Qt does not know", {{"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"}}, false},
        {"GTK based desktops in a list", {{"XDG_CURRENT_DESKTOP", "X-Cinnamon:xfce"}}, true},
        {"KDE", {{"XDG_CURRENT_DESKTOP", "KDE"}}, false},
        {"another desktop", {{"XDG_CURRENT_DESKTOP", "LXQt"}}, false},
        {"an old KDE session", {{"KDE_FULL_SESSION", "true"}}, false},
        {"an old GNOME session", {{"GNOME_DESKTOP_SESSION_ID", "this-is-deprecated"}}, true},
        {"a KDE session by name", {{"DESKTOP_SESSION", "kde"}}, false},
        {"a session file", {{"DESKTOP_SESSION", "/usr/share/xsessions/plasma"}}, false},
        {"an XFCE session by name", {{"DESKTOP_SESSION", "xfce"}}, true},
    };
    for (const auto& c : cases) {
        // An unset variable reads as an empty string, so the cases need to name only the ones they
        // set.
        const auto environment = [&c](const char* name) {
            const auto value = c.environment.find(name);
            return value != c.environment.end() ? value->second : std::string();
        };
        EXPECT_EQ(ThemeIconAbsence::qtLoaderAnswers(environment), c.answers) << c.description;
    }
}

}  // namespace

#include "desktop/icons/ThemeIconAbsence.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <filesystem>
#include <fstream>
#include <set>

namespace desktop {

namespace {

constexpr std::string_view whitespace = " \t\r";

bool exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

bool isFolder(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(whitespace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(whitespace) - first + 1);
}

bool sameLetters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A theme name the loader would join to a search path as it is.
bool plainThemeName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

}  // namespace

ThemeIconAbsence::ThemeIconAbsence(Themes themes)
    : themes_(std::move(themes))
{
}

bool ThemeIconAbsence::qtLoaderAnswers(const std::function<std::string(const char*)>& environment)
{
    if (!environment("QT_QPA_PLATFORMTHEME").empty())
        return false;
    // The desktop as Qt's platform decides it; Qt's own themes serve the
    // desktops it knows to be GTK based and an unknown one.
    static constexpr std::array<std::string_view, 6> gtkDesktops = {"GNOME", "X-CINNAMON", "UNITY",
                                                                    "MATE",  "XFCE",       "LXDE"};
    std::string desktops = environment("XDG_CURRENT_DESKTOP");
    if (desktops.empty()) {
        if (!environment("KDE_FULL_SESSION").empty())
            return false;
        if (!environment("GNOME_DESKTOP_SESSION_ID").empty())
            return true;
        const std::string session = environment("DESKTOP_SESSION");
        // A session file's path names its desktops inside the file; "kde" is KDE.
        return session.find('/') == std::string::npos && session != "kde";
    }
    std::transform(desktops.begin(), desktops.end(), desktops.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    std::string_view rest = desktops;
    for (;;) {
        const std::size_t colon = rest.find(':');
        if (std::find(gtkDesktops.begin(), gtkDesktops.end(), rest.substr(0, colon)) == gtkDesktops.end())
            return false;
        if (colon == std::string_view::npos)
            return true;
        rest.remove_prefix(colon + 1);
    }
}

bool ThemeIconAbsence::readInherited(const std::string& indexFile, std::vector<std::string>& themes) const
{
    std::ifstream index(indexFile);
    if (!index)
        return false;
    // Every Inherits line counts, whatever its group or case: more themes
    // checked than the loader visits only makes a proof rarer.
    for (std::string line; std::getline(index, line);) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos || !sameLetters(trimmed(std::string_view(line).substr(0, equals)), "inherits"))
            continue;
        std::string_view value = trimmed(std::string_view(line).substr(equals + 1));
        // Quotes, escapes, comments and continued lines are read otherwise by
        // the loader's settings reader; such an index is not followed.
        const bool plain = std::all_of(value.begin(), value.end(), [](unsigned char c) {
            return c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != ';' && c != '#' && c != '%';
        });
        if (!plain)
            return false;
        for (;;) {
            const std::size_t comma = value.find(',');
            const std::string_view name = trimmed(value.substr(0, comma));
            if (!name.empty()) {
                if (!plainThemeName(name))
                    return false;
                themes.emplace_back(name);
            }
            if (comma == std::string_view::npos)
                break;
            value.remove_prefix(comma + 1);
        }
    }
    return !index.bad();
}

void ThemeIconAbsence::readThemes()
{
    read_ = true;
    std::deque<std::string> waiting = {themes_.themeName, themes_.fallbackThemeName, "hicolor"};
    std::set<std::string> seen;
    while (!waiting.empty()) {
        const std::string theme = waiting.front();
        waiting.pop_front();
        if (theme.empty() || !seen.insert(theme).second)
            continue;
        if (!plainThemeName(theme))
            return;
        bool indexRead = false;
        for (const std::string& path : themes_.searchPaths) {
            const std::string folder = path + "/" + theme;
            if (isFolder(folder)) {
                caches_.emplace_back(folder);
                if (!caches_.back().trusted())
                    return;
            }
            // The loader takes the first index found along the search paths.
            if (!indexRead && exists(folder + "/index.theme")) {
                indexRead = true;
                std::vector<std::string> inherited;
                if (!readInherited(folder + "/index.theme", inherited))
                    return;
                waiting.insert(waiting.end(), inherited.begin(), inherited.end());
            }
        }
    }
    followed_ = true;
}

bool ThemeIconAbsence::proved(std::string_view iconName)
{
    // Without a theme the loader looks nothing up.
    if (themes_.themeName.empty())
        return true;
    // A path is read as a file, not looked up.
    if (iconName.empty() || iconName.find('/') != std::string_view::npos)
        return false;
    if (!read_)
        readThemes();
    if (!followed_)
        return false;
    const bool anyListed = std::any_of(caches_.begin(), caches_.end(), [iconName](const IconThemeCacheFile& cache) {
        return cache.lists(iconName) != false;
    });
    if (anyListed)
        return false;
    // Where no theme has the name, the loader tries the plain image folders.
    const std::string name(iconName);
    for (const std::string& folder : themes_.fallbackSearchPaths) {
        for (const char* suffix : {".png", ".xpm", ".svg"}) {
            if (exists(folder + "/" + name + suffix))
                return false;
        }
    }
    return true;
}

}  // namespace desktop

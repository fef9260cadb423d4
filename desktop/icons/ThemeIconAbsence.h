#pragma once

#include "desktop/icons/IconThemeCacheFile.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

// Proves, from the themes' icon caches alone, that Qt's icon loader finds no
// theme icon of a name. The loader's first look-up reads the whole index of
// every theme it visits (hicolor's lists some 650 folders), which costs more
// than the rest of a small window's start; a name no theme has needs none of
// that. Only absence is ever proved: where anything is unclear (a theme folder
// without a current cache, an index this reader does not follow, a malformed
// cache), the answer is "not proved" and the loader decides as before.
//
// The themes checked are a superset of those the loader may visit: the theme,
// the fallback theme, hicolor, and every theme any of them inherits from.
class ThemeIconAbsence {
public:
    struct Themes {
        std::vector<std::string> searchPaths;          // QIcon::themeSearchPaths(), on disk
        std::string themeName;                         // QIcon::themeName()
        std::string fallbackThemeName;                 // QIcon::fallbackThemeName()
        std::vector<std::string> fallbackSearchPaths;  // QIcon::fallbackSearchPaths()
    };

    explicit ThemeIconAbsence(Themes themes);

    // True only when the loader surely finds no icon of exactly this name,
    // so that QIcon::hasThemeIcon(name) is false. The themes are read at the
    // first question.
    bool proved(std::string_view iconName);

    // Whether icons named by the program come from Qt's own loader, whose rules
    // are followed here, given the environment (a variable not set reads as
    // empty). A platform theme plugin of a desktop's own may bring a loader of
    // its own: Qt tries one named by QT_QPA_PLATFORMTHEME, or after the
    // desktop, before its own themes.
    static bool qtLoaderAnswers(const std::function<std::string(const char*)>& environment);

private:
    void readThemes();
    bool readInherited(const std::string& indexFile, std::vector<std::string>& themes) const;

    Themes themes_;
    bool read_ = false;
    bool followed_ = false;
    std::vector<IconThemeCacheFile> caches_;
};

}  // namespace desktop

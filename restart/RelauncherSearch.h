#pragma once

#include <string>
#include <vector>

namespace boomerun {

// Boomerun's file name on this system.
std::string relauncherFileName();

// What the places Boomerun is looked for come from.
struct RelauncherSources {
    std::string relauncherVariable;   // BOOMERUN_RELAUNCHER: a path, used as given
    std::string programPath;          // this program, or the AppImage file it runs from
    std::string packageBinDirectory;  // the installation's binary directory the program was built against
    std::string pathVariable;         // PATH
};

// One place Boomerun is looked for: which place, and the file it names there.
struct RelauncherPlace {
    std::string place;
    std::string candidate;

    bool operator==(const RelauncherPlace&) const = default;
};

// Where Boomerun is looked for when the caller names none, in order:
// BOOMERUN_RELAUNCHER, beside this program, the installation's binary
// directory, then each absolute directory on PATH (empty and relative entries
// would mean the current directory, which is never searched; Windows: PATH is
// not searched). A place that is not known is left out, and so is a file
// named by an earlier place.
std::vector<RelauncherPlace> relauncherPlaces(const RelauncherSources& sources);

}  // namespace boomerun

#pragma once

#include <string>
#include <vector>

namespace boomerun {

// Boomerun's file name on this system.
std::string relauncherFileName();

// One place Boomerun is looked for: which place, and the file it names there.
struct RelauncherPlace {
    std::string place;
    std::string candidate;

    bool operator==(const RelauncherPlace&) const = default;
};

// What the places Boomerun is looked for come from.
struct RelauncherSources {
    std::string relauncherVariable;   // BOOMERUN_RELAUNCHER: a path, used as given
    std::string programPath;          // this program, or the AppImage file it runs from
    std::string packageBinDirectory;  // the installation's binary directory the program was built against
    std::string pathVariable;         // PATH
    std::vector<RelauncherPlace> recordedRelaunchers;  // recordedProgramPlaces(relauncherFileName())
};

// Where setup programs recorded the program of this file name as installed,
// most personal first: on Windows the "App Paths" entries of the current user,
// then of the machine; none on other systems.
std::vector<RelauncherPlace> recordedProgramPlaces(const std::string& fileName);

// Where Boomerun is looked for when the caller names none, in order:
// BOOMERUN_RELAUNCHER, beside this program, then the places of the system.
// Linux and other POSIX systems: the installation's binary directory, then
// each absolute directory on PATH (empty and relative entries would mean the
// current directory, which is never searched). Windows: where setup programs
// recorded Boomerun, then the installation's binary directory when it is a
// full Windows path (a cross build's is a path of the build machine, such as
// "/usr/local/bin", and is left out); PATH is not searched.
// A place that is not known is left out, and so is a file named by an
// earlier place.
std::vector<RelauncherPlace> relauncherPlaces(const RelauncherSources& sources);

}  // namespace boomerun

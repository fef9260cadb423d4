#include "restart/search/RelauncherSearch.h"

#include "restart/search/SystemRelauncherPlaces.h"

#include <algorithm>

namespace boomerun {

namespace {

// The directory part of a path with its trailing separator, or empty text for
// a bare file name.
std::string directoryOf(const std::string& path)
{
    const std::size_t last = path.find_last_of(pathSeparators());
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

void addPlace(std::vector<RelauncherPlace>& places, const RelauncherPlace& place)
{
    const bool named = std::any_of(places.begin(), places.end(),
                                   [&](const RelauncherPlace& earlier) { return earlier.candidate == place.candidate; });
    if (!place.candidate.empty() && !named)
        places.push_back(place);
}

}  // namespace

std::vector<RelauncherPlace> relauncherPlaces(const RelauncherSources& sources)
{
    std::vector<RelauncherPlace> places;
    addPlace(places, {"BOOMERUN_RELAUNCHER", sources.relauncherVariable});
    const std::string beside = directoryOf(sources.programPath);
    if (!beside.empty())
        addPlace(places, {"beside this program", beside + relauncherFileName()});
    for (const RelauncherPlace& place : systemRelauncherPlaces(sources))
        addPlace(places, place);
    return places;
}

}  // namespace boomerun

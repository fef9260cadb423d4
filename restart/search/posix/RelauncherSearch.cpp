#include "restart/search/RelauncherSearch.h"

#include "restart/search/SystemRelauncherPlaces.h"

#include <algorithm>

namespace boomerun {

namespace {

// A directory given as a place, joined to Boomerun's name; nothing for a
// directory that is not known.
void addDirectory(std::vector<RelauncherPlace>& places, const std::string& place, const std::string& directory)
{
    if (directory.empty())
        return;
    places.push_back({place, directory + (directory.back() == '/' ? "" : "/") + relauncherFileName()});
}

}  // namespace

std::string relauncherFileName()
{
    return "Boomerun";
}

std::vector<RelauncherPlace> recordedProgramPlaces(const std::string&)
{
    // No setup program records where it put a program here: the
    // installation's binary directory and PATH say it.
    return {};
}

const char* pathSeparators()
{
    return "/";
}

std::vector<RelauncherPlace> systemRelauncherPlaces(const RelauncherSources& sources)
{
    std::vector<RelauncherPlace> places;
    addDirectory(places, "the installation's binary directory", sources.packageBinDirectory);
    std::size_t start = 0;
    while (start < sources.pathVariable.size()) {
        const std::size_t end = std::min(sources.pathVariable.find(':', start), sources.pathVariable.size());
        const std::string entry = sources.pathVariable.substr(start, end - start);
        if (!entry.empty() && entry.front() == '/')
            addDirectory(places, "PATH", entry);
        start = end + 1;
    }
    return places;
}

}  // namespace boomerun

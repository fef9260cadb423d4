/*
 * Turns the sources it is given into an ordered list of candidate files; the order is the
 * precedence, since the caller takes the first usable one. Each source ends in addPlace, which
 * drops empty and repeated candidates, and a source that is a directory goes through addDirectory
 * first to gain a separator and the file name. Nothing here touches the file system, so a listed
 * candidate need not exist.
 */
#include "restart/RelauncherSearch.h"

#include <algorithm>

namespace boomerun {

namespace {

#ifdef _WIN32
constexpr const char* separators = "\\/";
constexpr char separator = '\\';
#else
constexpr const char* separators = "/";
constexpr char separator = '/';
#endif

// The directory part of a path with its trailing separator, or empty text for
// a bare file name.
std::string directoryOf(const std::string& path)
{
    // The separator is kept so that "/tool" gives "/" and not empty text, which would count as an
    // unknown directory.
    const std::size_t last = path.find_last_of(separators);
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

// Joined in the style the directory is written in.
std::string withTrailingSeparator(const std::string& directory)
{
    // On Windows "C:/Tools" is continued with "/" and "C:\Tools" with "\"; a name without any
    // separator gets the system's usual one.
    const std::size_t last = directory.find_last_of(separators);
    if (directory.empty() || last == directory.size() - 1)
        return directory;
    return directory + (last == std::string::npos ? separator : directory[last]);
}

void addPlace(std::vector<RelauncherPlace>& places, const std::string& place, const std::string& candidate)
{
    // Compares the exact text, so two spellings of one file both stay; for equal texts the earlier
    // place keeps its label.
    const bool named = std::any_of(places.begin(), places.end(),
                                   [&](const RelauncherPlace& earlier) { return earlier.candidate == candidate; });
    if (!candidate.empty() && !named)
        places.push_back({place, candidate});
}

void addDirectory(std::vector<RelauncherPlace>& places, const std::string& place, const std::string& directory)
{
    // An empty directory must stop here: joined, it would leave the bare file name, which means
    // the current directory.
    if (!directory.empty())
        addPlace(places, place, withTrailingSeparator(directory) + relauncherFileName());
}

}  // namespace

std::string relauncherFileName()
{
#ifdef _WIN32
    return "Boomerun.exe";
#else
    return "Boomerun";
#endif
}

std::vector<RelauncherPlace> relauncherPlaces(const RelauncherSources& sources)
{
    std::vector<RelauncherPlace> places;
    addPlace(places, "BOOMERUN_RELAUNCHER", sources.relauncherVariable);
    addDirectory(places, "beside this program", directoryOf(sources.programPath));
    addDirectory(places, "the installation's binary directory", sources.packageBinDirectory);
#ifndef _WIN32
    std::size_t start = 0;
    while (start < sources.pathVariable.size()) {
        // After the last colon find returns npos, which min brings down to the size, so that end +
        // 1 leaves the loop; npos + 1 would wrap to 0 and start over. "/a::b" gives "/a", "" and
        // "b", of which only "/a" is added.
        const std::size_t end = std::min(sources.pathVariable.find(':', start), sources.pathVariable.size());
        const std::string entry = sources.pathVariable.substr(start, end - start);
        if (!entry.empty() && entry.front() == '/')
            addDirectory(places, "PATH", entry);
        start = end + 1;
    }
#endif
    return places;
}

}  // namespace boomerun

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
    const std::size_t last = path.find_last_of(separators);
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

// Joined in the style the directory is written in.
std::string withTrailingSeparator(const std::string& directory)
{
    const std::size_t last = directory.find_last_of(separators);
    if (directory.empty() || last == directory.size() - 1)
        return directory;
    return directory + (last == std::string::npos ? separator : directory[last]);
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

std::vector<std::string> relauncherCandidates(const std::string& callerPath, const std::string& installBinDirectory)
{
    std::vector<std::string> candidates;
    for (const std::string& directory : {directoryOf(callerPath), withTrailingSeparator(installBinDirectory)}) {
        if (directory.empty())
            continue;
        const std::string candidate = directory + relauncherFileName();
        if (std::find(candidates.begin(), candidates.end(), candidate) == candidates.end())
            candidates.push_back(candidate);
    }
    return candidates;
}

}  // namespace boomerun

#include "relauncher/model/ShortenedPath.h"

#include "common/paths/PathSyntax.h"

namespace relauncher {

namespace {

const std::string ellipsis = "...";

// Where the run of separators that starts at `from` ends, or npos.
std::size_t afterSeparators(const std::string& path, std::size_t from)
{
    while (from < path.size() && common::isPathSeparator(path[from]))
        ++from;
    return from < path.size() ? from : std::string::npos;
}

}  // namespace

std::string shortenedPath(const std::string& directory, int width, const TextWidth& measure)
{
    if (measure(directory) <= width)
        return directory;
    // The root (a drive, say) stays; the names after it give way one by one.
    const std::size_t namesStart = common::rootLength(directory);
    if (namesStart >= directory.size())
        return directory;
    const std::string root = directory.substr(0, namesStart);
    std::size_t cut = namesStart;
    std::string shortened = directory;
    for (;;) {
        std::size_t nextSeparator = cut;
        while (nextSeparator < directory.size() && !common::isPathSeparator(directory[nextSeparator]))
            ++nextSeparator;
        if (nextSeparator == directory.size())
            return shortened;
        cut = afterSeparators(directory, nextSeparator);
        if (cut == std::string::npos)
            return shortened;
        shortened = root + ellipsis + directory[nextSeparator] + directory.substr(cut);
        if (measure(shortened) <= width)
            return shortened;
    }
}

}  // namespace relauncher

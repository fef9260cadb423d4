/*
 * Drops leading names from a path, one per pass, until the measured text fits or a single name is
 * left.
 */
#include "relauncher/ShortenedPath.h"

namespace relauncher {

namespace {

constexpr char separator = '/';
const std::string ellipsis = "...";

}  // namespace

std::string shortenedPath(const std::string& directory, int width, const TextWidth& measure)
{
    if (measure(directory) <= width)
        return directory;

    // The root is the leading run of separators; the names follow it.
    const std::size_t namesStart = directory.find_first_not_of(separator);
    if (namesStart == std::string::npos)
        return directory;
    const std::string root = directory.substr(0, namesStart);

    std::size_t cut = namesStart;
    std::string shortened = directory;
    for (;;) {
        const std::size_t nextSeparator = directory.find(separator, cut);
        // The last name is not cut, so the result can still be wider than asked.
        if (nextSeparator == std::string::npos)
            return shortened;
        cut = directory.find_first_not_of(separator, nextSeparator);
        if (cut == std::string::npos)
            return shortened;
        // For "/usr/share/doc" the first pass gives "/.../share/doc" and the second "/.../doc". A
        // path without a leading separator has an empty root and starts with the dots.
        shortened = root + ellipsis + separator + directory.substr(cut);
        if (measure(shortened) <= width)
            return shortened;
    }
}

}  // namespace relauncher

/*
 * Adds a separator only where the directory lacks one; an empty directory gives a leading
 * separator.
 */
#include "common/paths/PathSyntax.h"

#include "common/paths/JoinedPath.h"

namespace common {

std::string childPath(const std::string& directory, const std::string& name)
{
    if (!directory.empty() && isPathSeparator(directory.back()))
        return directory + name;
    return joinedPath(directory, name);
}

}  // namespace common

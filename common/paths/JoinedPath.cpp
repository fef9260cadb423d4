/*
 * Joins both parts in one string, reserved at full length so that appending need not reallocate.
 */
#include "common/paths/JoinedPath.h"

namespace common {

std::string joinedPath(const std::string& directory, const std::string& name)
{
    std::string path;
    path.reserve(directory.size() + 1 + name.size());
    path.append(directory).append(1, pathSeparator).append(name);
    return path;
}

}  // namespace common

#include "common/paths/PathSyntax.h"

namespace common {

bool isPathSeparator(char c)
{
    return c == '/';
}

std::size_t rootLength(const std::string& path)
{
    std::size_t length = 0;
    while (length < path.size() && isPathSeparator(path[length]))
        ++length;
    return length;
}

}  // namespace common

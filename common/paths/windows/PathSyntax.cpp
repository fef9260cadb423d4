#include "common/paths/PathSyntax.h"

namespace common {

bool isPathSeparator(char c)
{
    return c == '/' || c == '\\';
}

std::size_t rootLength(const std::string& path)
{
    std::size_t length = 0;
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (path.size() >= 2 && isLetter(path[0]) && path[1] == ':') {
        length = 2;
    } else if (path.size() >= 2 && isPathSeparator(path[0]) && isPathSeparator(path[1])) {
        // A network path's root is its server and share: "\\server\share\".
        length = 2;
        for (int name = 0; name < 2 && length < path.size(); ++name) {
            while (length < path.size() && !isPathSeparator(path[length]))
                ++length;
            if (name == 0 && length < path.size())
                ++length;
        }
    }
    while (length < path.size() && isPathSeparator(path[length]))
        ++length;
    return length;
}

}  // namespace common

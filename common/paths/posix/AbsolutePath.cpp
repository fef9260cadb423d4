#include "common/paths/AbsolutePath.h"

#include <climits>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace common {

std::string absolutePath(const std::string& path)
{
    if (path.empty() || path.front() == '/')
        return path;
    std::vector<char> buffer(256);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    // Joined as it stands: ".." and "." keep the meaning the file system gives them.
    return std::string(buffer.data()) + '/' + path;
}

std::size_t longestPath()
{
    return PATH_MAX - 1;
}

}  // namespace common

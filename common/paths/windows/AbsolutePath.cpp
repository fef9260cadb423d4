#include "common/paths/AbsolutePath.h"

#include <windows.h>

#include <vector>

namespace common {

std::string absolutePath(const std::string& path)
{
    if (path.empty())
        return path;
    // The system's own full form: relative to the current directory, or to the
    // drive's current directory for a name like "D:prog".
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetFullPathNameA(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
        if (length == 0)
            return {};
        if (length < buffer.size())
            return std::string(buffer.data(), length);
        buffer.resize(length);
    }
}

std::size_t longestPath()
{
    return MAX_PATH - 1;
}

}  // namespace common

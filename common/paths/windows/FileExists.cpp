#include "common/paths/FileExists.h"

#include <windows.h>

namespace common {

// The platform's own file search: wildcards in the last component, the first
// entry it finds decides, and letter case follows the file system.
bool fileExists(const std::string& path)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        return false;
    WIN32_FIND_DATAA found {};
    const HANDLE search = ::FindFirstFileA(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    ::FindClose(search);
    return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace common

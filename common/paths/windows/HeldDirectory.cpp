#include "common/paths/HeldDirectory.h"

#include <windows.h>

namespace common {

HeldDirectory::HeldDirectory(const std::string& path) : path_(path)
{
    if (path.find('\0') != std::string::npos)
        return;
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    held_ = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void HeldDirectory::release()
{
    held_ = false;
}

}  // namespace common

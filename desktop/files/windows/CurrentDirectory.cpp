/*
 * Reads and sets the process's current directory, with an empty string or the system's error code
 * on failure.
 */
#include "desktop/files/CurrentDirectory.h"

#include <windows.h>

#include <vector>

namespace desktop {

std::string currentDirectory()
{
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length == 0)
            return {};
        // A buffer that is too small yields the needed size with the terminating null counted, so
        // only a strictly smaller length means success.
        if (length < buffer.size())
            return std::string(buffer.data(), length);
        buffer.resize(length);
    }
}

int changeCurrentDirectory(const std::string& path)
{
    return ::SetCurrentDirectoryA(path.c_str()) ? 0 : static_cast<int>(::GetLastError());
}

}  // namespace desktop

#include "CurrentDirectoryGuard.h"

#include <filesystem>

#ifdef _WIN32
#include <windows.h>

#include <vector>
#endif

namespace testing_support {

std::string currentDirectoryNow()
{
#ifdef _WIN32
    // The 8-bit call, as the lists read it: the standard library would give
    // a name outside ASCII in UTF-8 rather than in the system code page.
    std::vector<char> buffer(MAX_PATH);
    DWORD length = ::GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length >= buffer.size()) {
        buffer.resize(length);
        length = ::GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
    }
    return length < buffer.size() ? std::string(buffer.data(), length) : std::string();
#else
    std::error_code error;
    return std::filesystem::current_path(error).string();
#endif
}

CurrentDirectoryGuard::CurrentDirectoryGuard() : saved_(currentDirectoryNow())
{
}

CurrentDirectoryGuard::~CurrentDirectoryGuard()
{
    std::error_code error;
    if (!saved_.empty())
        std::filesystem::current_path(saved_, error);
}

}  // namespace testing_support

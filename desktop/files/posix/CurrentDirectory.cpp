#include "desktop/files/CurrentDirectory.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace desktop {

std::string currentDirectory()
{
    const std::unique_ptr<char, void (*)(void*)> path(::getcwd(nullptr, 0), &::free);
    // Linux reports a directory out of reach with a leading "(unreachable)".
    if (!path || path.get()[0] != '/')
        return {};
    return path.get();
}

int changeCurrentDirectory(const std::string& path)
{
    return ::chdir(path.c_str()) == 0 ? 0 : errno;
}

}  // namespace desktop

/*
 * Resolves a path by its text alone: "../b" under "/home/a" gives "/home/b", with links not
 * followed and existence not checked.
 */
#include "desktop/files/FullPath.h"

#include "desktop/files/CurrentDirectory.h"

#include <filesystem>

namespace desktop {

std::string fullPath(const std::string& path)
{
    std::filesystem::path absolute(path);
    if (absolute.is_relative())
        absolute = std::filesystem::path(currentDirectory()) / absolute;
    return absolute.lexically_normal().string();
}

}  // namespace desktop

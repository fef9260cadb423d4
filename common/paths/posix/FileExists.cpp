#include "common/paths/FileExists.h"

#include "common/paths/Wildcard.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace common {

namespace {

bool isPresentNonDirectory(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::vector<std::string> directoryEntries(const std::string& directory)
{
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(directory.c_str()), &::closedir);
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir.get()))
        names.emplace_back(entry->d_name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

bool fileExists(const std::string& path)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        return false;

    const std::size_t slash = path.rfind('/');
    const std::string_view lastComponent =
        slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
    if (!hasWildcard(lastComponent))
        return isPresentNonDirectory(path);

    // "dir/" + entry keeps the directory text exactly as the caller wrote it.
    const std::string prefix = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string directory = prefix.empty() ? std::string(".") : prefix;
    for (const std::string& name : directoryEntries(directory)) {
        if (wildcardMatch(lastComponent, name))
            return isPresentNonDirectory(prefix + name);
    }
    return false;
}

}  // namespace common

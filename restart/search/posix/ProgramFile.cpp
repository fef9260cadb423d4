#include "restart/search/ProgramFile.h"

#include <sys/stat.h>
#include <unistd.h>

namespace boomerun {

namespace {

bool statOf(const std::string& path, struct stat& info)
{
    return !path.empty() && path.find('\0') == std::string::npos && ::stat(path.c_str(), &info) == 0;
}

}  // namespace

bool isPresentFile(const std::string& path)
{
    struct stat info {};
    return statOf(path, info) && !S_ISDIR(info.st_mode);
}

bool isExecutableFile(const std::string& path)
{
    struct stat info {};
    return statOf(path, info) && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool isDirectory(const std::string& path)
{
    struct stat info {};
    return statOf(path, info) && S_ISDIR(info.st_mode);
}

bool isSameFile(const std::string& first, const std::string& second)
{
    struct stat firstInfo {};
    struct stat secondInfo {};
    return statOf(first, firstInfo) && statOf(second, secondInfo) && firstInfo.st_dev == secondInfo.st_dev &&
           firstInfo.st_ino == secondInfo.st_ino;
}

}  // namespace boomerun

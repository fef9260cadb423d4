#include "desktop/files/DriveDirectories.h"

#include "desktop/files/CurrentDirectory.h"

#include "common/paths/PathSyntax.h"

#include <utility>

namespace desktop {

namespace {

bool holds(const std::string& root, const std::string& path)
{
    if (path.compare(0, root.size(), root) != 0)
        return false;
    // With the root "/media/usb", "/media/usb/a" passes because a separator follows the prefix,
    // while "/media/usb2" fails. A root such as "/" already ends in its separator.
    return path.size() == root.size() || common::isPathSeparator(root.back())
        || common::isPathSeparator(path[root.size()]);
}

}  // namespace

std::string driveOf(const std::string& path, const std::vector<std::string>& roots)
{
    std::string best;
    for (const std::string& root : roots) {
        if (!root.empty() && holds(root, path) && root.size() > best.size())
            best = root;
    }
    return best;
}

DriveDirectories::DriveDirectories(std::string startingDirectory) : startingDirectory_(std::move(startingDirectory))
{
}

std::string DriveDirectories::directoryOf(const std::string& root, const std::vector<std::string>& roots) const
{
    if (const auto found = directories_.find(root); found != directories_.end())
        return found->second;
    if (!startingDirectory_.empty() && driveOf(startingDirectory_, roots) == root)
        return startingDirectory_;
    return root;
}

void DriveDirectories::remember(const std::string& root, const std::string& directory)
{
    directories_[root] = directory;
}

DriveDirectories& DriveDirectories::processWide()
{
    static DriveDirectories directories(currentDirectory());
    return directories;
}

}  // namespace desktop

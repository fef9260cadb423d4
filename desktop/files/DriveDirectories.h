#pragma once

#include <map>
#include <string>
#include <vector>

namespace desktop {

// The drive (mount root) among the roots that holds the path: the longest root
// that is the path itself or a whole-component prefix of it. Empty when none does.
std::string driveOf(const std::string& path, const std::vector<std::string>& roots);

// Each drive's own current directory, kept for the life of the process as
// drives keep theirs on systems that have drive letters. A drive not opened
// yet starts at the starting directory when that lies on it, else at its root.
class DriveDirectories {
public:
    explicit DriveDirectories(std::string startingDirectory);

    std::string directoryOf(const std::string& root, const std::vector<std::string>& roots) const;
    void remember(const std::string& root, const std::string& directory);

    // The one set the process's lists share, started with the process's
    // current directory on first use.
    static DriveDirectories& processWide();

private:
    std::string startingDirectory_;
    std::map<std::string, std::string> directories_;
};

}  // namespace desktop

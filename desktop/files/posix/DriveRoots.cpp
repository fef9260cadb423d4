/*
 * Lists mounted file systems as drive roots by asking Qt for the volumes, dropping unusable ones,
 * then sorting and removing duplicates. listedDrives wraps the same roots, each with its path as
 * the caption and Fixed as the kind.
 */
#include "desktop/files/DriveRoots.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace desktop {

std::vector<std::string> mountedDriveRoots()
{
    std::vector<std::string> roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // A single file bound over another (as containers do for /etc/hosts) is no drive.
        if (!volume.isValid() || !volume.isReady() || !QFileInfo(volume.rootPath()).isDir())
            continue;
        roots.push_back(QFile::encodeName(volume.rootPath()).toStdString());
    }
    std::sort(roots.begin(), roots.end(), [](const std::string& left, const std::string& right) {
        if ((left == "/") != (right == "/"))
            return left == "/";
        return left < right;
    });
    // Mounts stacked on one point give the same root twice. unique removes only neighbours, so it
    // relies on the sort.
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    return roots;
}

std::vector<Drive> listedDrives()
{
    std::vector<Drive> drives;
    for (std::string& root : mountedDriveRoots())
        drives.push_back({root, root, DriveKind::Fixed});
    return drives;
}

}  // namespace desktop

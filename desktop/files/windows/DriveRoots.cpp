#include "desktop/files/DriveRoots.h"

#include <windows.h>

namespace desktop {

namespace {

DriveKind kindOf(UINT type)
{
    switch (type) {
    case DRIVE_REMOVABLE:
        return DriveKind::Removable;
    case DRIVE_CDROM:
        return DriveKind::Optical;
    case DRIVE_REMOTE:
        return DriveKind::Remote;
    default:
        return DriveKind::Fixed;
    }
}

// The volume's name, empty when it has none or the drive has no medium now.
std::string volumeName(const std::string& root)
{
    // A drive without a medium answers with an error code rather than
    // asking the user to insert one.
    const UINT previousMode = ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    char name[MAX_PATH + 1] = {};
    const bool read = ::GetVolumeInformationA(root.c_str(), name, sizeof name, nullptr, nullptr, nullptr, nullptr, 0);
    ::SetErrorMode(previousMode);
    return read ? std::string(name) : std::string();
}

}  // namespace

std::vector<std::string> mountedDriveRoots()
{
    std::vector<std::string> roots;
    const DWORD present = ::GetLogicalDrives();
    for (int letter = 0; letter < 26; ++letter) {
        if ((present & (DWORD{1} << letter)) != 0)
            roots.push_back(std::string(1, static_cast<char>('A' + letter)) + ":\\");
    }
    return roots;
}

std::vector<Drive> listedDrives()
{
    std::vector<Drive> drives;
    for (const std::string& root : mountedDriveRoots()) {
        const UINT type = ::GetDriveTypeA(root.c_str());
        if (type == DRIVE_NO_ROOT_DIR)
            continue;
        const DriveKind kind = kindOf(type);
        std::string caption = {static_cast<char>(root[0] - 'A' + 'a'), ':'};
        // A removable drive is not asked: that would spin up its medium.
        if (kind != DriveKind::Removable) {
            if (const std::string name = volumeName(root); !name.empty())
                caption += " [" + name + "]";
        }
        drives.push_back({root, caption, kind});
    }
    return drives;
}

}  // namespace desktop

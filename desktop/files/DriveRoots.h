#pragma once

#include <string>
#include <vector>

namespace desktop {

// What kind of medium a drive is, for its picture in the drive box.
enum class DriveKind { Fixed, Removable, Optical, Remote };

// A drive as the drive box lists it.
struct Drive {
    std::string root;     // raw 8-bit path of its root: "/", "/media/usb", "C:\"
    std::string caption;  // what the box shows (8-bit)
    DriveKind kind = DriveKind::Fixed;
};

// The drives' roots, as raw 8-bit paths. Here the roots of the mounted file
// systems that can be opened now (valid, ready, a directory), "/" first, then
// by path; on Windows the logical drives, "A:\" to "Z:\", ready or not (a
// drive without a medium is listed, and opening it says why it cannot be).
std::vector<std::string> mountedDriveRoots();

// The same drives with their captions and kinds: the root itself here; on
// Windows the lower-case letter and the volume's name, as "c: [SYSTEM]".
std::vector<Drive> listedDrives();

}  // namespace desktop

#pragma once

#include <functional>
#include <string>

namespace relauncher {

// How wide a text is drawn, in pixels.
using TextWidth = std::function<int(const std::string&)>;

// A directory shown in a label of the given width: as it stands when it fits;
// otherwise its leading directory names after the root give way to "...", one
// by one, until it fits ("/home/user/projects/alpha" may become
// "/.../projects/alpha"; on Windows "C:\Users\me\alpha" may become
// "C:\...\alpha"). The last name always stays, even when it alone is too
// wide. Only for display: the full path is what a program uses.
std::string shortenedPath(const std::string& directory, int width, const TextWidth& measure);

}  // namespace relauncher

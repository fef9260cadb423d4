#pragma once

#include <QIcon>
#include <QString>

namespace desktop {

// The program's own icon: the desktop theme's icon named by its application
// id, as installed with the program, or else the images built into the
// program, which hold the same drawing. builtInDirectory holds one folder per
// size, named by its pixel size, each with one image of that size, for example
// ":/program-icon/48/Boomerun.png". It lists its sizes up to 128 pixels, the
// copies a window system is handed; a larger size is still drawn from the
// largest image.
QIcon programIcon(const QString& applicationId, const QString& builtInDirectory, const QString& imageName);

}  // namespace desktop

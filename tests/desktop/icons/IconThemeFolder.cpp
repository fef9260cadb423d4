/*
 * Builds a small icon theme on disk and points QIcon at it until the object is destroyed. The
 * order in the constructor matters: the old settings are saved first, and the theme is complete
 * before QIcon is told of it.
 */
#include "IconThemeFolder.h"

#include <QImage>

namespace testing_support {

IconThemeFolder::IconThemeFolder() : paths_(QIcon::themeSearchPaths()), name_(QIcon::themeName())
{
    folder_.writeFile("icons/hicolor/index.theme", "[Icon Theme]\nName=Hicolor\nDirectories=16x16/actions\n\n"
                                                   "[16x16/actions]\nSize=16\nType=Fixed\n");
    folder_.makeDirectory("icons/hicolor/16x16/actions");
    QImage glyph(16, 16, QImage::Format_ARGB32);
    glyph.fill(glyphColour);
    glyph.save(QString::fromStdString(folder_.file("icons/hicolor/16x16/actions/" + glyphName.toStdString() + ".png")));
    // Where the desktop's theme is looked for in a data folder.
    QIcon::setThemeSearchPaths({QString::fromStdString(folder_.file("icons"))});
    QIcon::setThemeName(QStringLiteral("hicolor"));
}

IconThemeFolder::~IconThemeFolder()
{
    // Runs before folder_ is destroyed, so QIcon no longer points into the folder when that member
    // goes.
    QIcon::setThemeSearchPaths(paths_);
    QIcon::setThemeName(name_);
}

std::string IconThemeFolder::cacheFile() const
{
    return folder_.file("icons/hicolor/icon-theme.cache");
}

}  // namespace testing_support

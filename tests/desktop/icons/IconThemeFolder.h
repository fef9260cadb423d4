#pragma once

#include "TempDirectory.h"

#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>

#include <string>

namespace testing_support {

// An icon theme of the test's own, "<folder>/icons/hicolor" (the theme every
// other falls back to), holding one 16-pixel glyph, made the desktop theme
// for the object's life; the previous theme is put back afterwards.
class IconThemeFolder {
public:
    static inline const QColor glyphColour{12, 34, 56};
    static inline const QString glyphName = QStringLiteral("boomprobe-test-glyph");

    IconThemeFolder();
    ~IconThemeFolder();
    IconThemeFolder(const IconThemeFolder&) = delete;
    IconThemeFolder& operator=(const IconThemeFolder&) = delete;

    // The theme's icon cache, which the theme lacks until it is made.
    std::string cacheFile() const;

private:
    TempDirectory folder_;
    QStringList paths_;
    QString name_;
};

}  // namespace testing_support

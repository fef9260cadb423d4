/*
 * Runs the cases of ThemeIconCases: with a test theme in force and, if the case gives one, a cache
 * file written into it, an icon is asked for and compared with the theme's glyph or the expected
 * fallback. ask() maps each IconKind to a name the theme has or lacks; the write functions make
 * caches that cannot be used, which must not change the result. The theme must be in place before
 * the icon is asked for.
 */
#include "ThemeIconCases.h"

#include "desktop/icons/ProgramIcon.h"
#include "desktop/icons/ThemeIcon.h"

#include "IconThemeFolder.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QStyle>
#include <QWidget>

#include <fstream>

namespace {

using testing_support::IconKind;
using testing_support::IconThemeFolder;
using testing_support::ThemeIconCase;
using testing_support::ThemeIconCases;

const QString missingName = QStringLiteral("boomprobe-no-such-icon");

QImage imageOf(const QIcon& icon, int size)
{
    // Images of different formats do not compare equal, so all are brought to one before
    // EXPECT_EQ.
    return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

QIcon ask(IconKind kind, const QWidget* widget)
{
    const QString builtIn = QStringLiteral(":/test-program-icon");
    const QString imageName = QStringLiteral("Boomerun.png");
    switch (kind) {
    case IconKind::ThemeGlyph:
        return desktop::themeIcon(IconThemeFolder::glyphName, QStyle::SP_DialogOkButton, widget);
    case IconKind::StyleGlyph:
        return desktop::themeIcon(missingName, QStyle::SP_DialogOkButton, widget);
    case IconKind::ThemeProgramIcon:
        return desktop::programIcon(IconThemeFolder::glyphName, builtIn, imageName);
    case IconKind::BuiltInProgramIcon:
        return desktop::programIcon(missingName, builtIn, imageName);
    }
    // Reached only for a value outside the enum; the null icon then fails the test's first
    // assertion.
    return {};
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    // The temporary stream closes at the end of this statement, so the bytes are in the file when
    // the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A header of the right version whose tables lie past the end of the file.
void writeOffsetsPastTheEnd(const std::string& path)
{
    // The length is passed because the first byte is zero, and without it the string would be
    // empty. Both offsets are 0x7ffffff0, or 2147483632, in a file of 12 bytes.
    writeBytes(path, std::string("\x00\x01\x00\x00\x7f\xff\xff\xf0\x7f\xff\xff\xf0", 12));
}

void writeText(const std::string& path)
{
    writeBytes(path, "not an icon cache\n");
}

void writeEmpty(const std::string& path)
{
    // Leaves a file of no bytes, which is a different case from having no cache file.
    writeBytes(path, {});
}

}  // namespace

namespace testing_support {

TEST_P(ThemeIconCases, GivesTheThemeIconOrTheFallback)
{
    const ThemeIconCase& c = GetParam();
    // Declared before the widget and the icon, so it is destroyed after them and the theme stays
    // in force while they live.
    const IconThemeFolder theme;
    // Written last, so that it is not older than the folders it would list.
    if (c.writeCache != nullptr)
        c.writeCache(theme.cacheFile());
    QWidget widget;
    const QIcon icon = ask(c.kind, &widget);

    ASSERT_FALSE(icon.isNull());
    switch (c.kind) {
    case IconKind::ThemeGlyph:
    case IconKind::ThemeProgramIcon:
        // The name tells the source apart: a theme icon carries it, while the fallbacks below have
        // none.
        EXPECT_EQ(icon.name(), IconThemeFolder::glyphName);
        EXPECT_EQ(imageOf(icon, 16).pixelColor(8, 8), IconThemeFolder::glyphColour);
        break;
    case IconKind::StyleGlyph:
        EXPECT_TRUE(icon.name().isEmpty());
        EXPECT_EQ(icon.actualSize(QSize(16, 16)), QSize(16, 16));
        EXPECT_EQ(imageOf(icon, 16), imageOf(widget.style()->standardIcon(QStyle::SP_DialogOkButton), 16));
        break;
    case IconKind::BuiltInProgramIcon:
        EXPECT_TRUE(icon.name().isEmpty());
        EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(48, 48)}));
        // Asked at 48, the size of this image, so no scaling enters the comparison.
        EXPECT_EQ(imageOf(icon, 48), imageOf(QIcon(QStringLiteral(":/test-program-icon/48/Boomerun.png")), 48));
        break;
    }
    // A copy made after the first use gives the same.
    EXPECT_EQ(imageOf(QIcon(icon), 16), imageOf(icon, 16));
}

// A cache the loader cannot use is passed over: the theme's folders are what
// it finds the icons in.
INSTANTIATE_TEST_SUITE_P(
    ThemeIcon, ThemeIconCases,
    ::testing::Values(ThemeIconCase{"theme glyph", IconKind::ThemeGlyph},
                      ThemeIconCase{"style glyph", IconKind::StyleGlyph},
                      ThemeIconCase{"theme program icon", IconKind::ThemeProgramIcon},
                      ThemeIconCase{"built-in program icon", IconKind::BuiltInProgramIcon},
                      ThemeIconCase{"theme glyph, cache with tables past its end", IconKind::ThemeGlyph,
                                    writeOffsetsPastTheEnd},
                      ThemeIconCase{"style glyph, cache with tables past its end", IconKind::StyleGlyph,
                                    writeOffsetsPastTheEnd},
                      ThemeIconCase{"theme program icon, cache with tables past its end",
                                    IconKind::ThemeProgramIcon, writeOffsetsPastTheEnd},
                      ThemeIconCase{"built-in program icon, cache with tables past its end",
                                    IconKind::BuiltInProgramIcon, writeOffsetsPastTheEnd},
                      ThemeIconCase{"theme glyph, cache of text", IconKind::ThemeGlyph, writeText},
                      ThemeIconCase{"style glyph, cache of text", IconKind::StyleGlyph, writeText},
                      ThemeIconCase{"theme glyph, empty cache", IconKind::ThemeGlyph, writeEmpty},
                      ThemeIconCase{"built-in program icon, empty cache", IconKind::BuiltInProgramIcon,
                                    writeEmpty}),
    [](const ::testing::TestParamInfo<ThemeIconCase>& info) { return std::to_string(info.index); });

}  // namespace testing_support

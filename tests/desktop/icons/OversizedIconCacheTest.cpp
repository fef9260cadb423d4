#include "ThemeIconCases.h"

#include "desktop/icons/ThemeIcon.h"

#include "IconThemeFolder.h"

#include <QIcon>
#include <QImage>
#include <QStyle>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>

namespace {

using testing_support::IconKind;
using testing_support::IconThemeFolder;
using testing_support::ThemeIconCase;

// 40 GB of nothing, sparse: it takes no room on the disk, but a reader that
// holds the whole file in memory cannot.
void writeOversized(const std::string& path)
{
    { std::ofstream(path, std::ios::binary | std::ios::trunc); }
    std::filesystem::resize_file(path, std::uintmax_t{40} << 30);
}

long peakResidentKiB()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The icons are found, and the cache is not read whole: what the process
// ever held stays far below the cache's size.
TEST(OversizedIconCache, IsNotReadWhole)
{
    const IconThemeFolder theme;
    writeOversized(theme.cacheFile());
    const QIcon icon = desktop::themeIcon(IconThemeFolder::glyphName, QStyle::SP_DialogOkButton);
    EXPECT_EQ(icon.pixmap(QSize(16, 16)).toImage().pixelColor(8, 8), IconThemeFolder::glyphColour);
    EXPECT_LT(peakResidentKiB(), 1L << 20);
}

}  // namespace

namespace testing_support {

INSTANTIATE_TEST_SUITE_P(
    OversizedIconCache, ThemeIconCases,
    ::testing::Values(ThemeIconCase{"theme glyph", IconKind::ThemeGlyph, writeOversized},
                      ThemeIconCase{"style glyph", IconKind::StyleGlyph, writeOversized},
                      ThemeIconCase{"theme program icon", IconKind::ThemeProgramIcon, writeOversized},
                      ThemeIconCase{"built-in program icon", IconKind::BuiltInProgramIcon, writeOversized}),
    [](const ::testing::TestParamInfo<ThemeIconCase>& info) { return std::to_string(info.index); });

}  // namespace testing_support

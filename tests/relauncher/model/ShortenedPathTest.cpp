/*
 * Checks how shortenedPath fits a directory into a pixel width by replacing leading names with
 * "..." while keeping the root and the last name. The caller passes the text measuring function,
 * so the tests supply simple ones and can state exact widths. One test walks through widths and
 * root forms at a fixed width per byte, the other makes the letters differ in width.
 */
#include "relauncher/model/ShortenedPath.h"

#include <gtest/gtest.h>

#include <string>

using relauncher::shortenedPath;

namespace {

// Every byte is 10 pixels wide.
int tenPixelsEach(const std::string& text)
{
    return static_cast<int>(text.size()) * 10;
}

}  // namespace

TEST(ShortenedPath, LeadingNamesAfterTheRootGiveWayUntilItFits)
{
    struct Case {
        std::string directory;
        int width;
        std::string shown;
    };
    // At 240 the full 25 bytes need 250, so "home" goes and the remaining 24 bytes fit exactly. At
    // 200 "/.../projects/alpha" takes 190.
    const Case cases[] = {
        {"/", 10, "/"},
        {"/home/user", 100, "/home/user"},
        {"/home/user/projects/alpha", 250, "/home/user/projects/alpha"},
        {"/home/user/projects/alpha", 240, "/.../user/projects/alpha"},
        {"/home/user/projects/alpha", 200, "/.../projects/alpha"},
        {"/home/user/projects/alpha", 100, "/.../alpha"},
        // The last name stays even when it alone is too wide.
        {"/home/user/projects/alpha", 50, "/.../alpha"},
        {"/averyveryverylongname", 50, "/averyveryverylongname"},
#ifdef _WIN32
        {"C:\\", 10, "C:\\"},
        {"C:\\Users\\me\\projects\\alpha", 210, "C:\\...\\projects\\alpha"},
        {"C:\\Users\\me\\projects\\alpha", 100, "C:\\...\\alpha"},
        {"\\\\srv\\share\\deep\\dir", 150, "\\\\srv\\share\\...\\dir"},
        {"D:/mixed\\separators/alpha", 230, "D:/...\\separators/alpha"},
#else
        {"//srv//share/deep/dir", 150, "//.../deep/dir"},
#endif
    };
    for (const Case& c : cases)
        EXPECT_EQ(shortenedPath(c.directory, c.width, tenPixelsEach), c.shown) << c.directory << " in " << c.width;
}

TEST(ShortenedPath, MeasuresWithTheCallersFont)
{
    // A wide "W" and narrow everything else: only the real widths decide.
    const auto measure = [](const std::string& text) {
        int width = 0;
        for (const char c : text)
            width += c == 'W' ? 30 : 5;
        return width;
    };
    // Both paths have 13 bytes. Here dropping WWWW leaves 12 narrow characters, exactly 60; below,
    // dropping only abc would leave 165, so WWWW goes too.
    EXPECT_EQ(shortenedPath("/WWWW/abc/def", 60, measure), "/.../abc/def");
    EXPECT_EQ(shortenedPath("/abc/WWWW/def", 60, measure), "/.../def");
}

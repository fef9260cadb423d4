#include "common/paths/PathSyntax.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PathSyntax, RootLengthCoversTheDriveAndItsSeparators)
{
    const struct {
        std::string path;
        std::size_t root;
    } cases[] = {
        {"", 0},
        {"relative/name", 0},
        {"/", 1},
        {"/home/user", 1},
#ifdef _WIN32
        {"C:\\", 3},
        {"c:\\Windows\\System32", 3},
        {"D:", 2},
        {"D:prog.exe", 2},
        {"E:/mixed\\dir", 3},
        {"\\\\server\\share\\dir", 15},
        {"\\\\server\\share", 14},
        {"\\Windows", 1},
        {"1:\\not-a-drive", 0},
#else
        {"//srv//share", 2},
#endif
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::rootLength(c.path), c.root) << c.path;
}

TEST(PathSyntax, ChildPathAddsASeparatorOnlyWhereNoneEnds)
{
#ifdef _WIN32
    EXPECT_EQ(common::childPath("C:\\", "Tools"), "C:\\Tools");
    EXPECT_EQ(common::childPath("C:\\Tools", "a b.exe"), "C:\\Tools\\a b.exe");
    EXPECT_EQ(common::childPath("C:/Tools/", "x"), "C:/Tools/x");
#else
    EXPECT_EQ(common::childPath("/", "usr"), "/usr");
    EXPECT_EQ(common::childPath("/usr", "bin"), "/usr/bin");
    EXPECT_EQ(common::childPath("/usr/", "bin"), "/usr/bin");
    EXPECT_EQ(common::childPath("/usr", "back\\slash"), "/usr/back\\slash");
#endif
}

}  // namespace

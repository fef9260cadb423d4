// What only the Windows file search has: drive letters, backslashes and
// case-insensitive names.

#include "common/paths/FileExists.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::TempDirectory;

TEST(FileExistsOnWindows, FollowsTheSystemsNamingRules)
{
    TempDirectory dir;
    dir.writeFile("Tool.bin", "x");
    dir.makeDirectory("Gamma");
    dir.writeFile("Gamma/inner.bin", "x");
    std::string base = dir.path();
    ASSERT_GE(base.size(), 3u);
    ASSERT_EQ(base[1], ':') << "the temporary folder is on a drive letter: " << base;

    const struct {
        std::string path;
        bool exists;
    } cases[] = {
        {base + "\\Tool.bin", true},
        {base + "\\TOOL.BIN", true},             // letter case does not matter
        {base + "\\tool.*", true},
        {base + "\\T?OL.BIN", true},
        {base + "\\Gamma", false},               // a directory
        {base + "\\GAMMA\\INNER.BIN", true},
        {base + "\\Gamma\\*", false},            // "." is met first
        {base + "\\Gamma\\*.bin", true},
        {base + "/Gamma/inner.bin", true},       // forward slashes are accepted too
        {base + "\\\\Tool.bin", true},           // a doubled separator as well
        {base + "\\missing.bin", false},
        {std::string(1, base[0]) + ":\\", false},  // a drive's root is a directory
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::fileExists(c.path), c.exists) << c.path;
}

}  // namespace

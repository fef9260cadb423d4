#include "common/paths/FileExists.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

using testing_support::TempDirectory;

class FileExists : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.writeFile("tool.bin", "x");
        dir.writeFile("beta.txt", "x");
        dir.makeDirectory("gamma");
        dir.writeFile("gamma/inner.bin", "x");
        dir.makeDirectory("a_dir");
        dir.writeFile("a_file", "x");
        dir.writeFile("[x].txt", "x");
        dir.writeFile("with space/my tool", "x");
    }

    bool exists(const std::string& relative) const { return common::fileExists(dir.file(relative)); }

    TempDirectory dir;
};

TEST_F(FileExists, FollowsTheRuleForEachKindOfName)
{
    const struct {
        const char* name;
        bool exists;
    } cases[] = {
        {"tool.bin", true},          // a file
        {"gamma", false},            // a directory
        {"gamma/", false},           // a directory written with its separator
        {"missing", false},          // nothing there
        {"tool.bin/", false},        // a file is not a directory
        {"*.bin", true},             // star matching a file
        {"?eta.txt", true},          // question mark matching a file
        {"b???.txt", true},
        {"t*.exe", false},           // no match at all
        {"a_*", false},              // first match in byte order is the directory a_dir
        {"a_f*", true},
        {"*", false},                // "." comes first and is a directory
        {"[x].txt", true},           // brackets are literal
        {"[a-z].txt", false},
        {"[x]*", true},
        {"gam*a/inner.bin", false},  // a wildcard in a directory part is literal
        {"gamma/*.bin", true},
        {"with space/my tool", true},
        {"with space/my*", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exists(c.name), c.exists) << c.name;
}

TEST_F(FileExists, RelativeNamesAreLookedUpInTheCurrentDirectory)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    EXPECT_TRUE(common::fileExists("tool.bin"));
    EXPECT_TRUE(common::fileExists("t?ol.bin"));
    EXPECT_FALSE(common::fileExists("gamma"));
    std::filesystem::current_path(previous);
}

TEST(FileExistsOddInput, IsFalseWithoutThrowing)
{
    EXPECT_FALSE(common::fileExists(""));
    EXPECT_FALSE(common::fileExists(std::string(64 * 1024, 'a')));
    EXPECT_FALSE(common::fileExists(std::string(64 * 1024, '*')));
    EXPECT_FALSE(common::fileExists(std::string("/etc/passwd\0x", 13)));
    for (int byte = 1; byte < 256; ++byte)
        EXPECT_NO_THROW(common::fileExists(std::string("/nonexistent/") + static_cast<char>(byte) + "*"));
}

}  // namespace

#include "common/paths/AbsolutePath.h"

#include "common/paths/FileExists.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing_support::TempDirectory;

// Makes a directory the current one while it lives.
class InDirectory {
public:
    explicit InDirectory(const std::string& directory) : previous_(fs::current_path()) { fs::current_path(directory); }
    ~InDirectory() { fs::current_path(previous_); }
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

private:
    fs::path previous_;
};

TEST(AbsolutePath, JoinsARelativePathToTheCurrentDirectory)
{
    TempDirectory dir;
    InDirectory inOne(dir.makeDirectory("one"));
    const std::string current = fs::current_path().string();

    const struct {
        std::string path;
        std::string absolute;
    } cases[] = {
        {"", ""},
        {"/opt/tools/editor", "/opt/tools/editor"},
        {"/", "/"},
        {"prog", current + "/prog"},
        {"./prog", current + "/./prog"},
        {"../two/prog", current + "/../two/prog"},
        {"sub dir/with space", current + "/sub dir/with space"},
        {"pro*", current + "/pro*"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::absolutePath(c.path), c.absolute) << c.path;
}

TEST(AbsolutePath, NamesTheSameFileAfterTheCurrentDirectoryChanges)
{
    TempDirectory dir;
    dir.writeFile("one/prog", "one");
    dir.makeDirectory("two");
    std::string resolved;
    {
        InDirectory inOne(dir.file("one"));
        resolved = common::absolutePath("prog");
    }
    InDirectory inTwo(dir.file("two"));
    EXPECT_FALSE(common::fileExists("prog"));
    EXPECT_TRUE(common::fileExists(resolved));
    EXPECT_TRUE(fs::equivalent(resolved, dir.file("one/prog")));
}

TEST(AbsolutePath, IsEmptyWhenTheCurrentDirectoryIsGone)
{
    TempDirectory dir;
    const std::string gone = dir.makeDirectory("gone");
    InDirectory inGone(gone);
    fs::remove(gone);
    EXPECT_EQ(common::absolutePath("prog"), "");
    EXPECT_EQ(common::absolutePath("/opt/tools/editor"), "/opt/tools/editor");
}

}  // namespace

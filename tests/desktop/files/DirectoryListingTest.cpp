/*
 * Checks how a directory is read into sorted lists of subdirectories and files where permission
 * bits and leading dots decide. The fixture fills a fresh temporary directory for each of its
 * tests, which read it with one of the file selections and compare names and order exactly. Some
 * names hold newlines, quotes or bytes that are not UTF-8, so they have to come through as raw
 * bytes. The order function is also tested by itself.
 */
#include "desktop/files/DirectoryListing.h"

#include "TempDirectory.h"
#include "UnprivilegedFileAccess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

namespace {

using desktop::FileSelection;
using desktop::readDirectory;
using testing_support::TempDirectory;
using Names = std::vector<std::string>;

// A directory holding one of each kind of entry, with names that are easy to
// get wrong.
class DirectoryListing : public ::testing::Test {
protected:
    void SetUp() override
    {
        program("zeta");
        program("Alpha");
        program("beta tool");
        program("quote\"d 'name'");
        program("new\nline");
        program("star*and?");
        program("latin1-\xe9");
        program(".hidden-tool");
        dir.writeFile("readme.txt", "x");
        dir.writeFile(".profile", "x");
        dir.makeDirectory("sub dir");
        dir.makeDirectory(".config");
        dir.makeDirectory("Bin");
        dir.makeDirectory("odd\n\xff");
        // Links count as what they point to: link-to-dir is expected among the subdirectories and
        // link-to-tool among the programs. The broken link has no target and is expected only when
        // every file is asked for.
        std::filesystem::create_symlink(dir.file("Bin"), dir.file("link-to-dir"));
        std::filesystem::create_symlink(dir.file("zeta"), dir.file("link-to-tool"));
        std::filesystem::create_symlink(dir.file("nowhere"), dir.file("broken-link"));
        ::mkfifo(dir.file("pipe").c_str(), 0644);
    }

    // The execute permission is what makes the script count as a program; its content is never
    // run.
    void program(const std::string& name) const
    {
        dir.writeFile(name, "#!/bin/sh\n");
        std::filesystem::permissions(dir.file(name), std::filesystem::perms::owner_all);
    }

    TempDirectory dir;
};

TEST_F(DirectoryListing, SubdirectoriesIncludeLinkedAndHiddenOnes)
{
    const auto listing = readDirectory(dir.path(), FileSelection::NoFiles);
    EXPECT_EQ(listing.error, 0);
    EXPECT_EQ(listing.subdirectories, (Names{".config", "Bin", "link-to-dir", "odd\n\xff", "sub dir"}));
    EXPECT_TRUE(listing.files.empty());
}

TEST_F(DirectoryListing, ExecutablesAreSortedWithHiddenAndOtherFilesLeftOut)
{
    const auto listing = readDirectory(dir.path(), FileSelection::Executables);
    EXPECT_EQ(listing.files, (Names{"Alpha", "beta tool", "latin1-\xe9", "link-to-tool", "new\nline",
                                    "quote\"d 'name'", "star*and?", "zeta"}));
}

TEST_F(DirectoryListing, EveryFileIncludesHiddenLinksAndSpecialFiles)
{
    const auto listing = readDirectory(dir.path(), FileSelection::EveryFile);
    EXPECT_EQ(listing.files, (Names{".hidden-tool", ".profile", "Alpha", "beta tool", "broken-link", "latin1-\xe9",
                                    "link-to-tool", "new\nline", "pipe", "quote\"d 'name'", "readme.txt",
                                    "star*and?", "zeta"}));
}

TEST_F(DirectoryListing, TheMaskChoosesAmongTheFiles)
{
    EXPECT_EQ(readDirectory(dir.path(), FileSelection::EveryFile, "*.txt").files, Names{"readme.txt"});
    // The question mark takes the b of "beta tool" and the z of "zeta", and the star takes the
    // rest, which may be empty.
    EXPECT_EQ(readDirectory(dir.path(), FileSelection::Executables, "?eta*").files, (Names{"beta tool", "zeta"}));
}

TEST_F(DirectoryListing, AFileWithoutExecutePermissionIsNoProgram)
{
    std::filesystem::permissions(dir.file("zeta"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const auto files = readDirectory(dir.path(), FileSelection::Executables).files;
    EXPECT_EQ(std::count(files.begin(), files.end(), "zeta"), 0);
    // The link itself was not touched. It drops out because the permission that counts is that of
    // its target, zeta.
    EXPECT_EQ(std::count(files.begin(), files.end(), "link-to-tool"), 0);
}

TEST_F(DirectoryListing, ReportsWhyADirectoryCannotBeRead)
{
    EXPECT_EQ(readDirectory(dir.file("missing"), FileSelection::EveryFile).error, ENOENT);
    EXPECT_EQ(readDirectory(dir.file("readme.txt"), FileSelection::EveryFile).error, ENOTDIR);

    // An ordinary user must be able to pass through the parent, so that the refusal comes from the
    // locked directory itself.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    dir.makeDirectory("locked");
    std::filesystem::permissions(dir.file("locked"), std::filesystem::perms::none);
    // Root may read a directory whatever its permission bits say, so the listing has to be tried
    // as an ordinary user.
    UnprivilegedFileAccess ordinaryUser;
    if (!ordinaryUser.active())
        GTEST_SKIP() << "this process may not check file access as an ordinary user";
    const auto listing = readDirectory(dir.file("locked"), FileSelection::EveryFile);
    EXPECT_EQ(listing.error, EACCES);
    EXPECT_TRUE(listing.subdirectories.empty());
}

// The underscore (0x5f) sorts before the letters only if they are compared in lower case, since a
// is 0x61 but A is 0x41. Names equal apart from case fall back to their bytes, which puts "A"
// before "a". The bytes of the accented letter count as above 127, not as negative, and come last.
TEST(ListingOrder, IgnoresCaseThenFallsBackToTheBytes)
{
    Names names = {"b", "B", "a", "_x", "A", "\xc3\xa9", "ab", "Aa"};
    std::sort(names.begin(), names.end(), desktop::lessForListing);
    EXPECT_EQ(names, (Names{"_x", "A", "a", "Aa", "ab", "B", "b", "\xc3\xa9"}));
}

}  // namespace

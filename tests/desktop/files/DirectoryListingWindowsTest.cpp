/*
 * Checks directory reading and changes of the current directory on Windows, where attributes and
 * the extension decide what is listed. The fixture makes a fresh temporary directory with hidden,
 * system and misleadingly named entries, and the tests compare the sorted names exactly. Failures
 * are mostly compared by their message, since the error number behind it is left to the system.
 * The last test moves the process's current directory and has to put it back.
 */
#include "desktop/files/CurrentDirectory.h"
#include "desktop/files/DirectoryListing.h"
#include "desktop/files/ErrorMessages.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

using desktop::FileSelection;
using desktop::readDirectory;
using testing_support::TempDirectory;
using Names = std::vector<std::string>;

// A directory of programs and other files, with the attributes and names the
// Windows file search treats specially. Made with the 8-bit calls, so that a
// name outside ASCII is the system code page's byte, as the lists read it.
class DirectoryListingWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.makeFileWithAttributes("Alpha.exe");
        dir.makeFileWithAttributes("beta tool.EXE");
        dir.makeFileWithAttributes("latin1-\xe9.exe");
        dir.makeFileWithAttributes("readme.txt");
        dir.makeFileWithAttributes("setup.exe.txt");
        // Windows can match a three-letter extension in a mask against a file's short 8.3 name as
        // well, so its own search may return this file for *.exe. The list must leave it out.
        dir.makeFileWithAttributes("long-extension.exex");
        dir.makeFileWithAttributes("hidden.exe", FILE_ATTRIBUTE_HIDDEN);
        dir.makeFileWithAttributes("system.exe", FILE_ATTRIBUTE_SYSTEM);
        dir.makeDirectoryWithAttributes("Sub Dir");
        dir.makeDirectoryWithAttributes("hidden-dir", FILE_ATTRIBUTE_HIDDEN);
        // Its name fits the program mask, but it is a directory and must appear among the
        // subdirectories only.
        dir.makeDirectoryWithAttributes("tools.exe");
    }

    TempDirectory dir;
};

TEST_F(DirectoryListingWindows, SubdirectoriesIncludeHiddenOnesAndThoseNamedLikePrograms)
{
    const auto listing = readDirectory(dir.path(), FileSelection::NoFiles);
    EXPECT_EQ(listing.error, 0);
    EXPECT_EQ(listing.subdirectories, (Names{"hidden-dir", "Sub Dir", "tools.exe"}));
    EXPECT_TRUE(listing.files.empty());
}

TEST_F(DirectoryListingWindows, ProgramsMatchTheMaskInAnyCaseWithHiddenAndSystemFilesLeftOut)
{
    EXPECT_EQ(readDirectory(dir.path(), FileSelection::Executables, "*.exe").files,
              (Names{"Alpha.exe", "beta tool.EXE", "latin1-\xe9.exe"}));
}

TEST_F(DirectoryListingWindows, EveryFileIncludesHiddenAndSystemFiles)
{
    EXPECT_EQ(readDirectory(dir.path(), FileSelection::EveryFile).files,
              (Names{"Alpha.exe", "beta tool.EXE", "hidden.exe", "latin1-\xe9.exe", "long-extension.exex",
                     "readme.txt", "setup.exe.txt", "system.exe"}));
}

TEST_F(DirectoryListingWindows, ReportsWhyADirectoryCannotBeReadInTheFileFunctionsWords)
{
    // The first path lacks its last component and the second its parent too. Windows has separate
    // codes for a missing file and a missing path, and either must read the same to the user.
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {dir.file("missing"), "File not found"},
        {dir.file("missing\\deeper"), "File not found"},
    };
    for (const auto& c : cases) {
        const auto listing = readDirectory(c.path, FileSelection::EveryFile);
        EXPECT_NE(listing.error, 0) << c.path;
        EXPECT_EQ(desktop::ioErrorMessage(listing.error), c.message) << c.path << ": error " << listing.error;
    }
    // A file is no directory. Windows says so with "the directory name is
    // invalid", Wine with "the file name is invalid": the code is the system's.
    const auto file = readDirectory(dir.file("readme.txt"), FileSelection::EveryFile);
    EXPECT_NE(file.error, 0);
    EXPECT_TRUE(file.files.empty());
}

TEST_F(DirectoryListingWindows, TheCurrentDirectoryFollowsAChangeAndReportsAFailure)
{
    // The current directory belongs to the whole process, so it is kept here to be restored at the
    // end.
    const std::string before = desktop::currentDirectory();
    ASSERT_EQ(desktop::changeCurrentDirectory(dir.file("Sub Dir")), 0);
    char full[MAX_PATH];
    // Gives the path in the system's own full spelling, so that the form in which the fixture
    // writes it does not matter.
    ASSERT_NE(::GetFullPathNameA(dir.file("Sub Dir").c_str(), MAX_PATH, full, nullptr), 0u);
    EXPECT_EQ(desktop::currentDirectory(), full);
    EXPECT_EQ(desktop::ioErrorMessage(desktop::changeCurrentDirectory(dir.file("missing"))), "File not found");
    // The failed change must leave the directory of the last successful one in force.
    EXPECT_EQ(desktop::currentDirectory(), full);
    // Windows removes no directory that is a process's current one, so the test leaves it before
    // the fixture goes.
    ASSERT_EQ(desktop::changeCurrentDirectory(before), 0);
}

}  // namespace

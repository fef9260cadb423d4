/*
 * Checks directory listing and current-directory changes against real files on Windows. The
 * fixture fills a temporary directory with names and attributes that separate the selections from
 * one another, and each test compares a complete, ordered list, so an extra, missing or misplaced
 * name fails it. Failures are checked mostly through the message made from the error code, not the
 * code's own number.
 */
#include "platform/CurrentDirectory.h"
#include "platform/DirectoryListing.h"
#include "platform/ErrorMessages.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

using platform::FileSelection;
using platform::readDirectory;
using testing_support::TempDirectory;
using Names = std::vector<std::string>;

// A directory of programs and other files, with the attributes and names the
// Windows file search treats specially. Made with the 8-bit calls, so that a
// name outside ASCII is the system code page's byte, as the lists read it.
class DirectoryListingWindows : public ::testing::Test {
protected:
    // Runs before each test, so every test starts with its own fresh set of entries.
    void SetUp() override
    {
        file("Alpha.exe");
        file("beta tool.EXE");
        file("latin1-\xe9.exe");
        file("readme.txt");
        file("setup.exe.txt");
        // A Windows search for "*.exe" can also match this file through its short 8.3 name, whose
        // extension is cut to three letters. The listing has to leave it out.
        file("long-extension.exex");
        file("hidden.exe", FILE_ATTRIBUTE_HIDDEN);
        file("system.exe", FILE_ATTRIBUTE_SYSTEM);
        directory("Sub Dir");
        directory("hidden-dir", FILE_ATTRIBUTE_HIDDEN);
        // A directory with a program's name shows that entries are sorted by their kind and not by
        // their extension.
        directory("tools.exe");
    }

    std::string path(const std::string& name) const { return dir.path() + "\\" + name; }

    void file(const std::string& name, DWORD attributes = FILE_ATTRIBUTE_NORMAL) const
    {
        const HANDLE handle =
            ::CreateFileA(path(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
        // A fatal assertion leaves only this helper, not the SetUp that called it, so the name in
        // the message tells which file failed.
        ASSERT_NE(handle, INVALID_HANDLE_VALUE) << name;
        ::CloseHandle(handle);
    }

    void directory(const std::string& name, DWORD attributes = 0) const
    {
        ASSERT_TRUE(::CreateDirectoryA(path(name).c_str(), nullptr)) << name;
        // CreateDirectoryA takes no attributes, so they need a second call; zero keeps those the
        // directory was created with.
        if (attributes != 0) {
            ASSERT_TRUE(::SetFileAttributesA(path(name).c_str(), attributes)) << name;
        }
    }

    TempDirectory dir;
};

TEST_F(DirectoryListingWindows, SubdirectoriesIncludeHiddenOnesAndThoseNamedLikePrograms)
{
    const auto listing = readDirectory(dir.path(), FileSelection::NoFiles);
    EXPECT_EQ(listing.error, 0);
    // The expected order ignores case: by byte value "Sub Dir" would come before "hidden-dir",
    // since "S" is 0x53 and "h" is 0x68.
    EXPECT_EQ(listing.subdirectories, (Names{"hidden-dir", "Sub Dir", "tools.exe"}));
    EXPECT_TRUE(listing.files.empty());
}

TEST_F(DirectoryListingWindows, ProgramsMatchTheMaskInAnyCaseWithHiddenAndSystemFilesLeftOut)
{
    // The mask is lower case, yet "beta tool.EXE" matches. "setup.exe.txt" does not, because the
    // mask must cover the whole name.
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
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {path("missing"), "File not found"},
        {path("missing\\deeper"), "File not found"},
    };
    for (const auto& c : cases) {
        const auto listing = readDirectory(c.path, FileSelection::EveryFile);
        EXPECT_NE(listing.error, 0) << c.path;
        EXPECT_EQ(platform::ioErrorMessage(listing.error), c.message) << c.path << ": error " << listing.error;
    }
    // A file is no directory. Windows says so with "the directory name is
    // invalid", Wine with "the file name is invalid": the code is the system's.
    const auto file = readDirectory(path("readme.txt"), FileSelection::EveryFile);
    EXPECT_NE(file.error, 0);
    EXPECT_TRUE(file.files.empty());
}

TEST_F(DirectoryListingWindows, TheCurrentDirectoryFollowsAChangeAndReportsAFailure)
{
    // The current directory belongs to the whole process, so it is noted here and put back at the
    // end. Otherwise later tests would start in the temporary directory, which Windows cannot
    // remove while it is current.
    const std::string before = platform::currentDirectory();
    ASSERT_EQ(platform::changeCurrentDirectory(path("Sub Dir")), 0);
    char full[MAX_PATH];
    // The system's own full form of the path is the expected value, as the joined string need not
    // be spelled that way.
    ASSERT_NE(::GetFullPathNameA(path("Sub Dir").c_str(), MAX_PATH, full, nullptr), 0u);
    EXPECT_EQ(platform::currentDirectory(), full);
    EXPECT_EQ(platform::ioErrorMessage(platform::changeCurrentDirectory(path("missing"))), "File not found");
    // The failed change must leave the earlier directory in place.
    EXPECT_EQ(platform::currentDirectory(), full);
    ASSERT_EQ(platform::changeCurrentDirectory(before), 0);
}

}  // namespace

/*
 * Checks where appendRunRecord puts its lines, how it limits the file's size, and which places it
 * refuses to write to. The fixture points XDG_STATE_HOME at a temporary directory, so the tests
 * work on real files without touching the user's own record. Refusals show as a false return, and
 * where there is a target it is checked to be unchanged.
 */
#include "common/handover/RunRecordFile.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using testing_support::TempDirectory;

// A file that cannot be opened also reads as an empty string.
std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The record in a state folder of the test's own.
class RunRecordFile : public ::testing::Test {
protected:
    // The environment belongs to the whole process, so the earlier value is copied before it is
    // replaced; the pointer from getenv may not outlive the setenv.
    void SetUp() override
    {
        const char* earlier = std::getenv("XDG_STATE_HOME");
        if (earlier != nullptr)
            earlierState = earlier;
        ::setenv("XDG_STATE_HOME", dir.path().c_str(), 1);
    }
    void TearDown() override
    {
        if (earlierState.empty())
            ::unsetenv("XDG_STATE_HOME");
        else
            ::setenv("XDG_STATE_HOME", earlierState.c_str(), 1);
    }

    // Declared ahead of the paths below, whose initialisers call it; members are initialised in
    // the order of declaration.
    TempDirectory dir;
    std::string earlierState;
    const std::string folder = dir.file("boomerun");
    const std::string record = dir.file("boomerun/runs.jsonl");
    const std::string older = dir.file("boomerun/runs.jsonl.1");
};

// A relative XDG_STATE_HOME is passed over just like an unset one, and the folder then falls back
// to .local/state under HOME.
TEST_F(RunRecordFile, TheFolderFollowsTheStateHome)
{
    EXPECT_EQ(common::runRecordFolder(), folder);
    const char* home = std::getenv("HOME");
    // Copied before HOME is overwritten; the pointer itself is afterwards only compared with null.
    const std::string earlierHome = home != nullptr ? home : "";
    ::setenv("XDG_STATE_HOME", "relative/state", 1);
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(common::runRecordFolder(), "/home/someone/.local/state/boomerun");
    ::unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(common::runRecordFolder(), "/home/someone/.local/state/boomerun");
    if (home != nullptr)
        ::setenv("HOME", earlierHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}

TEST_F(RunRecordFile, LinesAreAppendedInAFolderForThisUserAlone)
{
    ASSERT_TRUE(common::appendRunRecord("{\"a\":1}\n"));
    ASSERT_TRUE(common::appendRunRecord("{\"b\":2}\n"));
    EXPECT_EQ(fileText(record), "{\"a\":1}\n{\"b\":2}\n");
    struct stat status {};
    ASSERT_EQ(::stat(folder.c_str(), &status), 0);
    // The folder must be exactly 0700. For the file only the group and other bits are checked, and
    // they must be clear.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(record.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0077, 0u);
}

TEST_F(RunRecordFile, AFullFileBecomesTheOlderOneAndANewOneStarts)
{
    const std::string line(1000, 'x');
    ASSERT_TRUE(common::appendRunRecord("first\n"));
    // "first\n" takes 6 bytes and "123456789\n" takes 10, so this filler brings the file to the
    // bound exactly with the third append.
    const std::string filler(common::runRecordLargestFile - 6 - 10, 'f');
    ASSERT_TRUE(common::appendRunRecord(filler));
    // Exactly up to the bound still fits.
    ASSERT_TRUE(common::appendRunRecord("123456789\n"));
    EXPECT_EQ(std::filesystem::file_size(record), common::runRecordLargestFile);
    EXPECT_FALSE(std::filesystem::exists(older));
    // The file is full, so even one more byte would not fit: the whole file moves to runs.jsonl.1
    // and this line starts a new one, with no record split between the two.
    ASSERT_TRUE(common::appendRunRecord(line + "\n"));
    EXPECT_EQ(fileText(record), line + "\n");
    EXPECT_EQ(std::filesystem::file_size(older), common::runRecordLargestFile);
    // The next rotation replaces the older generation.
    ASSERT_TRUE(common::appendRunRecord(std::string(common::runRecordLargestFile - 1, 'g')));
    // The 1001 bytes already there plus the bound less one exceed the bound, so the file holding
    // only the line moved. The full generation from before is gone.
    EXPECT_EQ(fileText(older), line + "\n");
}

TEST_F(RunRecordFile, NeverWritesThroughALink)
{
    const std::string elsewhere = dir.writeFile("elsewhere.txt", "untouched");
    // The folder is made by hand so that the link can be in place before the first append.
    std::filesystem::create_directory(folder);
    std::filesystem::create_symlink(elsewhere, record);
    EXPECT_FALSE(common::appendRunRecord("line\n"));
    EXPECT_EQ(fileText(elsewhere), "untouched");
}

// The same rule one level up: a link in place of the folder must not lead to a file being created
// in its target.
TEST_F(RunRecordFile, NeverWritesIntoALinkedFolder)
{
    const std::string elsewhere = dir.makeDirectory("elsewhere");
    std::filesystem::create_directory_symlink(elsewhere, folder);
    EXPECT_FALSE(common::appendRunRecord("line\n"));
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

// Opening a FIFO for writing normally blocks until a reader appears. With none here, a blocking
// open would hang the test instead of failing it.
TEST_F(RunRecordFile, AFifoInItsPlaceNeitherWaitsNorTakesTheLine)
{
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0);
    EXPECT_FALSE(common::appendRunRecord("line\n"));
}

TEST_F(RunRecordFile, AnotherUsersFileIsLeftAlone)
{
    // Only a privileged process may give a file to another user, so without root the test is
    // skipped and not failed.
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file away takes root";
    std::filesystem::create_directory(folder);
    std::ofstream(record) << "theirs\n";
    ASSERT_EQ(::chown(record.c_str(), 65534, 65534), 0);
    EXPECT_FALSE(common::appendRunRecord("line\n"));
    EXPECT_EQ(fileText(record), "theirs\n");
}

}  // namespace

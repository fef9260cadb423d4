// A relative program path on Windows: against the current directory, in the
// system's full form.

#include "common/paths/AbsolutePath.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

using testing_support::TempDirectory;

std::string currentDirectory()
{
    char buffer[MAX_PATH];
    const DWORD length = ::GetCurrentDirectoryA(MAX_PATH, buffer);
    return std::string(buffer, length);
}

TEST(AbsolutePathOnWindows, FollowsTheSystemsFullForm)
{
    TempDirectory dir;
    const std::string previous = currentDirectory();
    const std::string one = dir.makeDirectory("one");
    ASSERT_TRUE(::SetCurrentDirectoryA(one.c_str()));
    const std::string current = currentDirectory();
    const std::string parent = current.substr(0, current.find_last_of('\\'));

    const struct {
        std::string path;
        std::string absolute;
    } cases[] = {
        {"", ""},
        {"prog.exe", current + "\\prog.exe"},
        {"..\\two\\prog.exe", parent + "\\two\\prog.exe"},
        {"../two/prog.exe", parent + "\\two\\prog.exe"},
        {current + "\\prog.exe", current + "\\prog.exe"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::absolutePath(c.path), c.absolute) << c.path;
    ::SetCurrentDirectoryA(previous.c_str());
}

}  // namespace

// The desktop launch on Windows: the whole text becomes the started program's
// command line, exactly as written.

#include "common/process/Launch.h"
#include "common/paths/OwnPath.h"

#include "StartRecord.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing_support::awaitStartRecords;
using testing_support::recordFileOf;
using testing_support::TempDirectory;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

TEST(LaunchOnWindows, ProgramReceivesExactlyTheCommandLine)
{
    TempDirectory dir;
    // The spaces need the quotes added below, and the last name holds characters that a shell
    // would act on but a file name may contain.
    const char* names[] = {"plain\\recorder.exe", "with space\\my recorder.exe", "odd\\a;b $(c) `d` & e.exe"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string program = dir.installProgram(RECORDER_PATH, name);
        // The inner quotes are not escaped, so they close and reopen the quoting. "hi" lies
        // outside quotes but touches no space, which keeps it in the same parameter: say hi now.
        const std::string line = quoted(program) + " \"C:\\Tools\\App.exe\" \"say \"hi\" now\" 0 6";
        ASSERT_TRUE(common::launchCommandLine(line));
        const auto records = awaitStartRecords(recordFileOf(program), 1);
        ASSERT_EQ(records.size(), 1u);
        // The raw text is compared as well as the parsed parameters, since differently quoted
        // lines can parse alike.
        EXPECT_EQ(records[0].commandLine, line);
        EXPECT_EQ(records[0].parameters, (std::vector<std::string>{"C:\\Tools\\App.exe", "say hi now", "0", "6"}));
    }
}

TEST(LaunchOnWindows, ProgramIsStartedAsNamed)
{
    TempDirectory dir;
    const std::string program = dir.installProgram(RECORDER_PATH, "call back\\recorder.exe");
    ASSERT_TRUE(common::launchProgram(program));
    const auto records = awaitStartRecords(recordFileOf(program), 1);
    ASSERT_EQ(records.size(), 1u);
    // The caller gives a bare path and the launch adds the quotes; without them the space in "call
    // back" would end the program name early.
    EXPECT_EQ(records[0].commandLine, quoted(program));
    EXPECT_TRUE(records[0].parameters.empty());
}

TEST(LaunchOnWindows, FailsCleanlyForWhatCannotStart)
{
    TempDirectory dir;
    dir.writeFile("not a program.exe", "plain text");
    // One file exists but holds plain text, and one path is a directory. The last line's 65536
    // characters exceed the 32767 that CreateProcess accepts.
    const std::string lines[] = {
        "",
        "   ",
        quoted(dir.file("missing.exe")),
        quoted(dir.file("not a program.exe")),
        quoted(dir.path()),
        std::string(64 * 1024, 'x'),
    };
    for (const std::string& line : lines)
        EXPECT_FALSE(common::launchCommandLine(line)) << line.substr(0, 80);
    EXPECT_FALSE(common::launchProgram(""));
    EXPECT_FALSE(common::launchProgram(dir.file("missing.exe")));
}

TEST(OwnPathOnWindows, IsTheRunningExecutable)
{
    const std::string own = common::ownExecutablePath();
    // Must be an ASSERT, as the next line indexes the second character, expected to be the colon
    // after a drive letter.
    ASSERT_GE(own.size(), 3u);
    EXPECT_EQ(own[1], ':');
    EXPECT_TRUE(std::filesystem::exists(own));
    EXPECT_EQ(std::filesystem::path(own).extension(), ".exe");
}

}  // namespace

#include "relauncher/model/CommandLineOption.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using relauncher::CommandLineOption;
using relauncher::commandLineOptionOf;

// One row of the option table; its single answer about existence serves for whatever name is
// asked.
struct OptionCase {
    const char* name;
    std::vector<std::string> parameters;
    // Whether a file of each parameter's name exists.
    bool fileExists;
    CommandLineOption expected;
};

class CommandLineOptionTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(CommandLineOptionTest, TellsAnOptionFromAProgramToStart)
{
    const OptionCase& c = GetParam();
    const bool exists = c.fileExists;
    // The lookup is handed in as a function, so a row can claim that a file called "--help" exists
    // without creating one.
    EXPECT_EQ(commandLineOptionOf(c.parameters, [exists](const std::string&) { return exists; }), c.expected);
}

// An option is recognised only when three things hold: it is the sole parameter, it is spelled
// exactly, and no file has that name. The rows break these one at a time; "--help" with an
// existing file, for example, gives None.
INSTANTIATE_TEST_SUITE_P(
    Words, CommandLineOptionTest,
    ::testing::Values(
        OptionCase{"HelpAlone", {"--help"}, false, CommandLineOption::Help},
        OptionCase{"VersionAlone", {"--version"}, false, CommandLineOption::Version},
        // A program of that name is the program to start.
        OptionCase{"ProgramNamedHelp", {"--help"}, true, CommandLineOption::None},
        OptionCase{"ProgramNamedVersion", {"--version"}, true, CommandLineOption::None},
        // Not alone: the word is parameter 1 of a call line.
        OptionCase{"HelpWithMessage", {"--help", "Restarting"}, false, CommandLineOption::None},
        OptionCase{"VersionWithAllFour", {"--version", "0", "1", "4"}, false, CommandLineOption::None},
        OptionCase{"HelpAsMessage", {"/bin/true", "--help"}, false, CommandLineOption::None},
        OptionCase{"NoParameters", {}, false, CommandLineOption::None},
        OptionCase{"ShortHelp", {"-h"}, false, CommandLineOption::None},
        OptionCase{"HelpInOtherCase", {"--HELP"}, false, CommandLineOption::None},
        OptionCase{"HelpWithValue", {"--help=all"}, false, CommandLineOption::None},
        OptionCase{"AProgram", {"/usr/bin/editor"}, true, CommandLineOption::None}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

TEST(CommandLineOptionExistsTest, LooksForAFileOfThatVeryName)
{
    // Records the names asked for. The final comparison demands exactly one lookup, with the word
    // unchanged and no directory put in front.
    std::vector<std::string> looked;
    commandLineOptionOf({"--help"}, [&looked](const std::string& name) {
        looked.push_back(name);
        return false;
    });
    EXPECT_EQ(looked, std::vector<std::string>{"--help"});
}

TEST(CommandLineTextsTest, UsageNamesTheParametersAndExitStatuses)
{
    const std::string usage = relauncher::usageText();
    for (const char* part : {"Usage: Boomerun PROGRAM [MESSAGE [VISIBLE [PAUSE]]]", "(default 4)",
                             "0 the program was started", "1 the call line failed its checks",
                             "2 the user cancelled", "3 the program could not be started"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    // The text brings its own line end; the walk over its lines further down depends on that too.
    EXPECT_EQ(usage.back(), '\n');
}

TEST(CommandLineTextsTest, UsageNamesTheHandOverStatuses)
{
    const std::string usage = relauncher::usageText();
    for (const char* part : {"4 the program that asked for its restart did not close",
                             "5 the started program stopped at once"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
}

// The splitting rule skips an empty pair of quotes, so the usage must not
// offer one for "no message": it tells to write 0.
TEST(CommandLineTextsTest, UsageTellsToWriteZeroForNoMessage)
{
    const std::string usage = relauncher::usageText();
    EXPECT_NE(usage.find("Write 0, never \"\": an empty pair of quotes is skipped"), std::string::npos) << usage;
    // This wording would tell the reader that the message may be left empty, against the advice
    // checked above.
    EXPECT_EQ(usage.find("0 or nothing"), std::string::npos) << usage;
}

TEST(CommandLineTextsTest, UsageLinesFitATerminal)
{
    const std::string usage = relauncher::usageText();
    // Walks from one line end to the next, without counting the newline. In "ab\ncd\n" the lines
    // start at 0 and 3 and are 2 long; then the start reaches 6, the size, and the loop stops.
    // That stop relies on the final newline.
    std::size_t lineStart = 0;
    while (lineStart < usage.size()) {
        const std::size_t lineEnd = usage.find('\n', lineStart);
        EXPECT_LE(lineEnd - lineStart, 78u) << usage.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
    }
}

TEST(CommandLineTextsTest, VersionIsNameAndNumberOnOneLine)
{
    // The number comes from the caller, so this test need not change with a release.
    EXPECT_EQ(relauncher::versionText("1.2.3"), "Boomerun 1.2.3\n");
}

}  // namespace

/*
 * Feeds call lines to checkCallLine and compares the whole outcome, either an acceptance with its
 * settings or a rejection with its error line and text. Three table-driven suites cover the
 * program path, the three optional parameters and relative programs; single tests cover byte
 * counting, a missing relative program, and arbitrary input. Each test makes real files in its own
 * temporary directory, because the check looks at the file system. Expected acceptances are
 * completed inside the test body, since the absolute program path is known only once that
 * directory exists.
 */
#include "relauncher/model/CallLineCheck.h"

#include "TempDirectory.h"

#include "common/paths/AbsolutePath.h"
#include "common/paths/FileExists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <variant>

namespace {

using relauncher::CallAccepted;
using relauncher::CallParameters;
using relauncher::CallRejected;
using relauncher::checkCallLine;
using relauncher::ErrorLine;
using testing_support::TempDirectory;

// A file in the directory whose full path is exactly the given number of bytes.
std::string fileWithPathLength(const TempDirectory& dir, std::size_t length)
{
    // The 1 is the slash between directory and name: with a directory path of 20 bytes, a length
    // of 78 leaves 57 bytes for the name. The subtraction is unsigned, so the directory path must
    // be shorter than length - 1, or the result is zero or wraps to a huge number.
    const std::size_t nameLength = length - dir.path().size() - 1;
    return dir.writeFile(std::string(nameLength, 'p'));
}

// Outcomes are compared for equality, text included, so these strings must match the checker's
// wording letter for letter, double spaces too.
const CallRejected emptyProgram{ErrorLine::A, "Param 1 zero length error"};
const CallRejected missingProgram{ErrorLine::A, "This program does not exist."};
const CallRejected selfCall{ErrorLine::C, "Error  -  this program is calling it's self  -  loop danger."};

CallRejected tooLong(std::size_t length)
{
    return {ErrorLine::B, std::to_string(length) + " characters exceeds the maximum of 78"};
}

// The paths come from a function because they depend on a directory that is made only when the
// test runs. In an accepting case the outcome leaves its program unset, and the test body fills it
// in.
struct ProgramCase {
    const char* name;
    // Builds parameter 1 and Boomerun's own path in the directory.
    std::function<std::pair<std::string, std::string>(const TempDirectory&)> make;
    relauncher::CallCheckOutcome outcome;

    // GoogleTest finds this by argument-dependent lookup and prints the case name in its output
    // instead of a dump of the object's bytes.
    friend void PrintTo(const ProgramCase& c, std::ostream* out) { *out << c.name; }
};

class ProgramCheck : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramCheck, GivesTheOutcome)
{
    TempDirectory dir;
    const auto [program, own] = GetParam().make(dir);
    // An accepted program is launched by the path it was found under, in the
    // system's full form.
    relauncher::CallCheckOutcome expected = GetParam().outcome;
    // Only an acceptance carries a program path; a rejection is compared just as the table gives
    // it.
    if (auto* accepted = std::get_if<CallAccepted>(&expected))
        accepted->program = common::absolutePath(program);
    EXPECT_EQ(checkCallLine({program, "", "", ""}, own), expected) << program;
}

const std::string ownName = "/opt/boomerun/Boomerun";
const CallAccepted defaults{};

// Several cases break two rules at once and so fix which one is reported. An empty program is
// reported as empty even if it equals an empty own path, and a missing 200-byte name is reported
// as missing, not as too long. Lengths 78 and 79 sit on either side of the limit. The last
// argument makes test names from the case names, which must therefore be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramCheck,
    ::testing::Values(
        ProgramCase{"Empty", [](const TempDirectory&) { return std::pair{std::string(), ownName}; }, emptyProgram},
        ProgramCase{"EmptyEvenWhenOwnPathIsEmpty",
                    [](const TempDirectory&) { return std::pair{std::string(), std::string()}; }, emptyProgram},
        ProgramCase{"ExistingFile", [](const TempDirectory& d) { return std::pair{d.writeFile("prog"), ownName}; },
                    defaults},
        ProgramCase{"MissingFile", [](const TempDirectory& d) { return std::pair{d.file("prog"), ownName}; },
                    missingProgram},
        ProgramCase{"Directory", [](const TempDirectory& d) { return std::pair{d.makeDirectory("prog"), ownName}; },
                    missingProgram},
        ProgramCase{"WildcardMatchingAFile",
                    [](const TempDirectory& d) {
                        // The pattern itself is passed on as the program, so the expected path is
                        // built from "pro*" and not from the name of the file it matches.
                        d.writeFile("program");
                        return std::pair{d.file("pro*"), ownName};
                    },
                    defaults},
        ProgramCase{"WildcardMatchingOnlyADirectory",
                    [](const TempDirectory& d) {
                        // The pattern does match something here, but a directory does not count as
                        // a program.
                        d.makeDirectory("program");
                        return std::pair{d.file("pro?ram"), ownName};
                    },
                    missingProgram},
        ProgramCase{"OwnPath",
                    [](const TempDirectory& d) {
                        const std::string own = d.writeFile("Boomerun");
                        return std::pair{own, own};
                    },
                    selfCall},
        ProgramCase{"OwnPathInAnotherLetterCase",
                    [](const TempDirectory& d) {
                        // The two names differ only in the case of one letter, so the comparison
                        // with the own path has to be case-sensitive for this to be accepted.
                        return std::pair{d.writeFile("boomerun"), d.writeFile("Boomerun")};
                    },
                    defaults},
        ProgramCase{"OwnPathIsCheckedBeforeTheLength",
                    [](const TempDirectory& d) {
                        // At 83 bytes the path is also over the limit of 78, so the expected
                        // self-call error shows which check wins.
                        const std::string own = fileWithPathLength(d, 83);
                        return std::pair{own, own};
                    },
                    selfCall},
        ProgramCase{"Length78", [](const TempDirectory& d) { return std::pair{fileWithPathLength(d, 78), ownName}; },
                    defaults},
        ProgramCase{"Length79", [](const TempDirectory& d) { return std::pair{fileWithPathLength(d, 79), ownName}; },
                    tooLong(79)},
        ProgramCase{"Length83", [](const TempDirectory& d) { return std::pair{fileWithPathLength(d, 83), ownName}; },
                    tooLong(83)},
        ProgramCase{"MissingLongPathIsMissingNotTooLong",
                    [](const TempDirectory& d) { return std::pair{d.file(std::string(200, 'q')), ownName}; },
                    missingProgram}),
    [](const ::testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.name); });

TEST(CallLineCheck, LengthIsCountedInBytes)
{
    // 38 two-byte characters: few characters, but too many bytes.
    TempDirectory dir;
    std::string name;
    for (int i = 0; i < 38; ++i)
        name += "\xc3\xa9";
    const std::string program = dir.writeFile(name);
    // The name alone is 76 bytes, so the slash and the directory path must push the total past 78.
    // Without this guard a very short directory path would make the case test nothing.
    ASSERT_GT(program.size(), common::call_line::maximumProgramLength);
    EXPECT_EQ(checkCallLine({program, "", "", ""}, ownName), relauncher::CallCheckOutcome(tooLong(program.size())));
}

// Holds the three optional parameters as typed and the settings they should give. The program in
// the expected settings stays empty here, and the test sets it.
struct OptionalCase {
    const char* name;
    std::string message;
    std::string visibility;
    std::string pauseCount;
    CallAccepted accepted;

    friend void PrintTo(const OptionalCase& c, std::ostream* out) { *out << c.name; }
};

class OptionalParameters : public ::testing::TestWithParam<OptionalCase> {};

TEST_P(OptionalParameters, AreAppliedOrLeaveTheirDefault)
{
    TempDirectory dir;
    const OptionalCase& c = GetParam();
    CallAccepted expected = c.accepted;
    const std::string program = dir.writeFile("prog");
    expected.program = common::absolutePath(program);
    EXPECT_EQ(checkCallLine({program, c.message, c.visibility, c.pauseCount}, ownName),
              relauncher::CallCheckOutcome(expected));
}

// A pause counts only from 2 to 20, and anything else gives 4. "$14" and "x14" are hexadecimal, 16
// + 4 = 20. 4294967306 and "$10000000A" are both 2^32 + 10, so a 32-bit wrap would yield a
// plausible 10 where 4 is expected. Only the exact text "0" hides the window or stands for no
// message; " 0" and "00" leave it visible, and " 0 " is shown as a message.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionalParameters,
    ::testing::Values(
        OptionalCase{"AllAbsent", "", "", "", {"", false, 4}},
        OptionalCase{"MessageZeroMeansNone", "0", "", "", {"", false, 4}},
        OptionalCase{"Message", "Back in a moment & more", "", "", {"Back in a moment & more", false, 4}},
        OptionalCase{"MessageWithSpacesAroundZero", " 0 ", "", "", {" 0 ", false, 4}},
        OptionalCase{"ZeroHides", "", "0", "", {"", true, 4}},
        OptionalCase{"OneIsVisible", "", "1", "", {"", false, 4}},
        OptionalCase{"TrueIsVisible", "", "true", "", {"", false, 4}},
        OptionalCase{"SpaceZeroIsVisible", "", " 0", "", {"", false, 4}},
        OptionalCase{"DoubleZeroIsVisible", "", "00", "", {"", false, 4}},
        OptionalCase{"PauseTwo", "", "", "2", {"", false, 2}},
        OptionalCase{"PauseTwenty", "", "", "20", {"", false, 20}},
        OptionalCase{"PauseOneIsTooShort", "", "", "1", {"", false, 4}},
        OptionalCase{"PauseTwentyOneIsTooLong", "", "", "21", {"", false, 4}},
        OptionalCase{"PauseNotANumber", "", "", "abc", {"", false, 4}},
        OptionalCase{"PauseHexDollar", "", "", "$14", {"", false, 20}},
        OptionalCase{"PauseLeadingZero", "", "", "04", {"", false, 4}},
        OptionalCase{"PauseHexX", "", "", "x14", {"", false, 20}},
        OptionalCase{"PauseNegativeHex", "", "", "-$14", {"", false, 4}},
        OptionalCase{"PauseWithLeadingSpaces", "", "", "  7", {"", false, 7}},
        OptionalCase{"PauseOverflowThatWouldWrapToTen", "", "", "4294967306", {"", false, 4}},
        OptionalCase{"PauseHexOverflowThatWouldWrapToTen", "", "", "$10000000A", {"", false, 4}},
        OptionalCase{"AllGiven", "Restarting", "0", "12", {"Restarting", true, 12}}),
    [](const ::testing::TestParamInfo<OptionalCase>& info) { return std::string(info.param.name); });

// Makes a directory the current one while it lives.
class InDirectory {
public:
    // The old directory is read in the initialiser, before the body changes it, so that the
    // destructor can go back to it.
    explicit InDirectory(const std::string& directory) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(directory);
    }
    ~InDirectory() { std::filesystem::current_path(previous_); }
    // A copy would restore the old directory when it died, while the first object was still meant
    // to hold the new one.
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

private:
    std::filesystem::path previous_;
};

struct RelativeCase {
    const char* name;
    std::string program;
    // Under the directory "one", current while the check runs.
    std::string found;

    friend void PrintTo(const RelativeCase& c, std::ostream* out) { *out << c.name; }
};

class RelativeProgram : public ::testing::TestWithParam<RelativeCase> {};

// The check looks in the current directory of the moment and hands on the
// path it looked at, absolute, so that the launch starts that same file after
// the current directory changed.
TEST_P(RelativeProgram, IsFoundInTheCurrentDirectoryAndKeptAbsolute)
{
    TempDirectory dir;
    dir.writeFile("one/prog");
    // Both directories hold a "prog", so the expected path has to name the one under the current
    // directory, not merely a file of that name.
    dir.writeFile("two/prog");
    dir.writeFile("two/other");
    // Declared after the temporary directory and so destroyed before it: the process has left
    // "one" by the time the directory object goes.
    InDirectory inOne(dir.file("one"));
    // Read back from the system instead of taken from dir, because the two spellings can differ,
    // for example when a symbolic link leads to the temporary directory.
    const std::string current = std::filesystem::current_path().string();
    const RelativeCase& c = GetParam();
    CallAccepted expected;
    expected.program = common::absolutePath(current + "/" + c.found);
    EXPECT_EQ(checkCallLine({c.program, "", "", ""}, ownName), relauncher::CallCheckOutcome(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RelativeProgram,
    ::testing::Values(RelativeCase{"Name", "prog", "prog"}, RelativeCase{"DotSlash", "./prog", "./prog"},
                      RelativeCase{"Sibling", "../two/other", "../two/other"},
                      RelativeCase{"Wildcard", "pr?g", "pr?g"}),
    [](const ::testing::TestParamInfo<RelativeCase>& info) { return std::string(info.param.name); });

TEST(CallLineCheck, ARelativeProgramMissingFromTheCurrentDirectoryIsMissing)
{
    TempDirectory dir;
    dir.writeFile("two/other");
    // "other" exists only in the sibling "two", so finding it would mean the search went beyond
    // the current directory.
    InDirectory inOne(dir.makeDirectory("one"));
    EXPECT_EQ(checkCallLine({"other", "", "", ""}, ownName), relauncher::CallCheckOutcome(missingProgram));
}

// Whatever the call line holds, the outcome is an error line with its text,
// or an acceptance of a program that exists, is not Boomerun and fits.
void expectSoundOutcome(const CallParameters& parameters, const std::string& own)
{
    const auto outcome = checkCallLine(parameters, own);
    if (const auto* accepted = std::get_if<CallAccepted>(&outcome)) {
        // Both the path as given and the path handed on must lead to a file, since the launch uses
        // the second one.
        EXPECT_TRUE(common::fileExists(parameters.program));
        EXPECT_TRUE(common::fileExists(accepted->program));
        EXPECT_NE(parameters.program, own);
        EXPECT_LE(parameters.program.size(), common::call_line::maximumProgramLength);
        EXPECT_GE(accepted->pauseCount, 2);
        EXPECT_LE(accepted->pauseCount, 20);
    } else {
        EXPECT_FALSE(std::get<CallRejected>(outcome).text.empty());
    }
}

TEST(CallLineCheck, AnyInputEndsInAcceptanceOrAnErrorLine)
{
    TempDirectory dir;
    const std::string program = dir.writeFile("prog");
    const std::string own = dir.writeFile("Boomerun");

    std::string everyByte;
    // Starts at 1 because a command-line argument ends at a zero byte and cannot contain one. The
    // counter is an int so that it can reach 256 and end the loop.
    for (int c = 1; c < 256; ++c)
        everyByte += static_cast<char>(c);
    const std::string huge(64 * 1024, 'a');
    // A long run of stars is costly for a wildcard matcher that tries every way of splitting the
    // name among them.
    const std::string hugeStars = dir.path() + "/" + std::string(64 * 1024, '*');
    const std::string strings[] = {everyByte, huge, hugeStars, dir.path() + "/*", dir.path() + "/",
                                   dir.path() + "/.", dir.path() + "/..", "/", ".", "*", "?", "\xff\xfe",
                                   program + "\n", " " + program, program, own};
    for (const std::string& first : strings) {
        for (const std::string& other : {std::string(), everyByte, huge, std::string("0")}) {
            // Cuts the label to 60 bytes, as some of these strings are 64 KiB long.
            SCOPED_TRACE(first.substr(0, 60));
            expectSoundOutcome({first, other, other, other}, own);
        }
    }

    // The fixed seed repeats the same inputs on each run with the same standard library, so a
    // failure can be reproduced from its round number.
    std::mt19937 random(20161);
    std::uniform_int_distribution<int> byte(1, 255);
    // Up to 120 bytes are added to the directory path, which gives totals on the far side of the
    // 78-byte limit as well.
    std::uniform_int_distribution<std::size_t> length(0, 120);
    const auto randomText = [&] {
        std::string text(length(random), ' ');
        for (char& c : text)
            c = static_cast<char>(byte(random));
        return text;
    };
    for (int i = 0; i < 2000; ++i) {
        // Braces evaluate their elements from left to right, so the four random texts are drawn in
        // a fixed order; function arguments would not promise that.
        const CallParameters parameters{dir.path() + "/" + randomText(), randomText(), randomText(), randomText()};
        SCOPED_TRACE(i);
        expectSoundOutcome(parameters, own);
    }
}

}  // namespace

#include "test_caller/model/CallComposer.h"

#include "common/process/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_caller::CallValues;
using test_caller::composeCallString;

// The name becomes the suffix of the generated test name, so it has to be unique in the table and
// free of spaces. readBack needs five entries, since the second test asks for index 4 with at(),
// which throws on a shorter list.
struct CompositionCase {
    const char* name;
    CallValues values;
    std::string callString;
    // What Boomerun reads back: the program token, then parameters 1 to 4.
    std::vector<std::string> readBack;
};

class Composition : public ::testing::TestWithParam<CompositionCase> {};

TEST_P(Composition, WritesTheCallString)
{
    EXPECT_EQ(composeCallString(GetParam().values), GetParam().callString);
}

TEST_P(Composition, BoomerunReadsBackTheValuesInTheirPlaces)
{
    const std::string line = composeCallString(GetParam().values);
    EXPECT_EQ(common::splitCommandLine(line), GetParam().readBack);
    for (std::size_t n = 1; n <= 4; ++n)
        EXPECT_EQ(common::commandLineToken(line, n), GetParam().readBack.at(n)) << "parameter " << n;
}

// A path below two bytes is written as a quoted question mark and an empty message as a bare 0, so
// the later values keep their places: "x", "/", "Hi", 1, 2 becomes "?" "?" "Hi" 1 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, Composition,
    ::testing::Values(
        CompositionCase{"OnlyTheDefaultProgramToCall",
                        {"/opt/tools/Boomerun", "", "", 1, 4},
                        R"("/opt/tools/Boomerun" "?" 0 1 4)",
                        {"/opt/tools/Boomerun", "?", "0", "1", "4"}},
        CompositionCase{"CallBackMessageHiddenPauseSix",
                        {"/opt/tools/Boomerun", "/opt/tools/Boomprobe", "Hello", 0, 6},
                        R"("/opt/tools/Boomerun" "/opt/tools/Boomprobe" "Hello" 0 6)",
                        {"/opt/tools/Boomerun", "/opt/tools/Boomprobe", "Hello", "0", "6"}},
        CompositionCase{"OneCharacterPathsAreUnset",
                        {"x", "/", "Hi", 1, 2},
                        R"("?" "?" "Hi" 1 2)",
                        {"?", "?", "Hi", "1", "2"}},
        CompositionCase{"EmptyPathsAndMessage",
                        {"", "", "", 0, 20},
                        R"("?" "?" 0 0 20)",
                        {"?", "?", "0", "0", "20"}},
        CompositionCase{"TwoCharacterPathsAreSet",
                        {"/a", "/b", "", 1, 4},
                        R"("/a" "/b" 0 1 4)",
                        {"/a", "/b", "0", "1", "4"}},
        CompositionCase{"MessageWithDoubleQuotesWrittenUnchanged",
                        {"/opt/tools/Boomerun", "/opt/tools/Boomprobe", R"(say "hi" now)", 1, 4},
                        R"("/opt/tools/Boomerun" "/opt/tools/Boomprobe" "say "hi" now" 1 4)",
                        {"/opt/tools/Boomerun", "/opt/tools/Boomprobe", "say hi now", "1", "4"}},
        CompositionCase{"SpacesInsideTheQuotesArePartOfTheValues",
                        {"/opt/my tools/Boomerun", "/home/me/call back", " two  words ", 1, 9},
                        R"("/opt/my tools/Boomerun" "/home/me/call back" " two  words " 1 9)",
                        {"/opt/my tools/Boomerun", "/home/me/call back", " two  words ", "1", "9"}},
        CompositionCase{"WildcardsAndNonAsciiBytesPassThrough",
                        {"/opt/t*ls/Boom?run", "/home/zo\xc3\xab/\xc3\xa9t\xc3\xa9", "caf\xc3\xa9 & co", 0, 3},
                        "\"/opt/t*ls/Boom?run\" \"/home/zo\xc3\xab/\xc3\xa9t\xc3\xa9\" \"caf\xc3\xa9 & co\" 0 3",
                        {"/opt/t*ls/Boom?run", "/home/zo\xc3\xab/\xc3\xa9t\xc3\xa9", "caf\xc3\xa9 & co", "0", "3"}}),
    [](const ::testing::TestParamInfo<CompositionCase>& info) { return std::string(info.param.name); });

TEST(Composition, LengthsOfTheTwoWorkedExamples)
{
    // The quoted program takes 21 bytes, the space 1, the quoted question mark 3 and " 0 1 4" the
    // last 6.
    EXPECT_EQ(composeCallString({"/opt/tools/Boomerun", "", "", 1, 4}).size(), 31u);
    // The quoted paths take 21 and 22 bytes, the quoted message 7, " 0 6" takes 4, and two more
    // spaces make 56.
    EXPECT_EQ(composeCallString({"/opt/tools/Boomerun", "/opt/tools/Boomprobe", "Hello", 0, 6}).size(), 56u);
}

TEST(CallBackLength, WarnsAboveSeventyEightBytes)
{
    EXPECT_FALSE(test_caller::callBackPathTooLong(std::string(78, 'a')));
    EXPECT_TRUE(test_caller::callBackPathTooLong(std::string(79, 'a')));
    // 40 two-byte characters are 80 bytes: the limit counts bytes.
    std::string accented;
    for (int i = 0; i < 40; ++i)
        accented += "\xc3\xa9";
    EXPECT_TRUE(test_caller::callBackPathTooLong(accented));
}

}  // namespace

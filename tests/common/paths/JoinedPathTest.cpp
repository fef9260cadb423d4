#include "common/paths/JoinedPath.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

struct JoinCase {
    std::string_view name;
    std::string directory;
    std::string fileName;
    // With '|' where the system's separator goes.
    std::string expected;
};

std::string withSeparators(std::string text)
{
    for (char& c : text)
        if (c == '|')
            c = common::pathSeparator;
    return text;
}

class JoinedPathCases : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinedPathCases, JoinsAsTheyStand)
{
    const JoinCase& join = GetParam();
    EXPECT_EQ(common::joinedPath(withSeparators(join.directory), join.fileName), withSeparators(join.expected));
}

INSTANTIATE_TEST_SUITE_P(
    JoinedPath, JoinedPathCases,
    ::testing::Values(JoinCase{"Subdirectory", "|opt|tools", "Boomerun", "|opt|tools|Boomerun"},
                      JoinCase{"RootGivesADoubledSeparator", "|", "Boomerun", "||Boomerun"},
                      JoinCase{"NoNameEndsInTheSeparator", "|opt", "", "|opt|"},
                      JoinCase{"TheNameIsNotAdjusted", "|opt", "*", "|opt|*"},
                      JoinCase{"SpacesAndBytesBeyondAscii", "|my tools", "caf\xc3\xa9 x", "|my tools|caf\xc3\xa9 x"},
                      JoinCase{"LongDirectoryKeptWhole", "|" + std::string(200, 'd'), "p",
                               "|" + std::string(200, 'd') + "|p"}),
    [](const ::testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

}  // namespace

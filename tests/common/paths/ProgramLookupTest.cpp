#include "common/paths/ProgramLookup.h"

#include "common/paths/AbsolutePath.h"

#include "DeepCurrentDirectory.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace {

using common::ProgramFinding;
using testing_support::DeepCurrentDirectory;
using testing_support::TempDirectory;

struct LookupCase {
    const char* name;
    std::string program;
    ProgramFinding finding;

    friend void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.name; }
};

auto caseName = [](const auto& info) { return std::string(info.param.name); };

// A current directory whose full path the system's file calls cannot take,
// holding the file "target": the program is there, reached from here by a
// relative path, yet its full path cannot be started.
class BeyondThePathLimit : public ::testing::TestWithParam<LookupCase> {};

TEST_P(BeyondThePathLimit, TheVerdictNamesTheFullPath)
{
    const TempDirectory dir;
    const DeepCurrentDirectory deep(dir.path(), common::longestPath());
    ASSERT_TRUE(deep.entered());
    std::ofstream("target") << "a program\n";

    const common::ProgramLookup lookup = common::lookUpProgram(GetParam().program);

    EXPECT_EQ(lookup.finding, GetParam().finding);
    EXPECT_GT(lookup.fullPath.size(), common::longestPath());
}

INSTANTIATE_TEST_SUITE_P(
    ProgramLookup, BeyondThePathLimit,
    ::testing::Values(LookupCase{"DotSlash", "./target", ProgramFinding::fullPathTooLong},
                      LookupCase{"Name", "target", ProgramFinding::fullPathTooLong},
                      LookupCase{"Wildcard", "tar?et", ProgramFinding::fullPathTooLong},
                      LookupCase{"Missing", "./missing", ProgramFinding::notFound},
                      LookupCase{"Directory", ".", ProgramFinding::notFound}),
    caseName);

class WithinThePathLimit : public ::testing::TestWithParam<LookupCase> {};

TEST_P(WithinThePathLimit, TheVerdictIsTheExistsTestOnTheFullPath)
{
    const TempDirectory dir;
    dir.writeFile("target", "a program\n");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());

    const common::ProgramLookup lookup = common::lookUpProgram(GetParam().program);

    EXPECT_EQ(lookup.finding, GetParam().finding);
    EXPECT_EQ(lookup.fullPath, std::filesystem::current_path().string() + "/" + GetParam().program);
    std::filesystem::current_path(previous);
}

INSTANTIATE_TEST_SUITE_P(
    ProgramLookup, WithinThePathLimit,
    ::testing::Values(LookupCase{"DotSlash", "./target", ProgramFinding::found},
                      LookupCase{"Name", "target", ProgramFinding::found},
                      LookupCase{"Wildcard", "tar?et", ProgramFinding::found},
                      LookupCase{"Missing", "./missing", ProgramFinding::notFound},
                      LookupCase{"Directory", ".", ProgramFinding::notFound}),
    caseName);

TEST(ProgramLookup, AnAbsolutePathIsKeptAsItIs)
{
    const TempDirectory dir;
    const std::string program = dir.writeFile("target", "a program\n");
    const common::ProgramLookup lookup = common::lookUpProgram(program);
    EXPECT_EQ(lookup.finding, ProgramFinding::found);
    EXPECT_EQ(lookup.fullPath, program);
}

}  // namespace

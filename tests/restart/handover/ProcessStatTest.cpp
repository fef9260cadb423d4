// The start time that tells this process apart from a later one with the
// same number, as read from its /proc stat line.

#include "restart/handover/CallerIdentity.h"
#include "restart/handover/ProcessStat.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Fields 3 to 21, then the start time and what follows it.
const std::string middleFields = " S 1 1234 1234 0 -1 4194560 713 0 0 0 2 1 0 0 20 0 1 0";

// The line is put together from a number and a name, middleFields, and then field 22 with whatever
// follows it.
struct StatCase {
    const char* name;
    std::string line;
    std::string startTime;  // empty: not of the form
};

class StartTimeFromStat : public ::testing::TestWithParam<StatCase> {};

TEST_P(StartTimeFromStat, IsFieldTwentyTwo)
{
    EXPECT_EQ(boomerun::startTimeFromStat(GetParam().line), GetParam().startTime);
}

// The name may itself hold spaces, digits and parentheses, so fields can be counted only from the
// last closing parenthesis; counting from the first would take parts of the name for fields. A
// second space makes an empty field, which is refused rather than skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartTimeFromStat,
    ::testing::Values(
        StatCase{"PlainName", "1234 (editor)" + middleFields + " 8812345 2217984 384 18446744073709551615\n",
                 "8812345"},
        StatCase{"NameWithSpacesAndParentheses",
                 "1234 (my (odd) name 1 2 3)" + middleFields + " 42 2217984 384\n", "42"},
        StatCase{"StartTimeLastOnTheLine", "1234 (editor)" + middleFields + " 77", "77"},
        StatCase{"TooFewFields", "1234 (editor) S 1 1234\n", ""},
        StatCase{"NoName", "1234 editor" + middleFields + " 8812345\n", ""},
        StatCase{"StartTimeNotANumber", "1234 (editor)" + middleFields + " 88x2 1\n", ""},
        StatCase{"DoubleSpace", "1234 (editor)" + middleFields + "  8812345\n", ""},
        StatCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<StatCase>& info) { return std::string(info.param.name); });

TEST(CallerIdentity, IsThisProcessAndItsStartTime)
{
    const boomerun::CallerIdentity identity = boomerun::ownCallerIdentity();
    EXPECT_EQ(identity.processId, static_cast<long long>(::getpid()));
    std::ifstream stat("/proc/self/stat");
    std::string field;
    std::string afterName;
    // This stops at the first closing parenthesis, which is enough as long as the test program's
    // own file name contains none.
    std::getline(stat, field, ')');
    std::getline(stat, afterName);
    std::istringstream fields(afterName);
    // Each pass overwrites field, so after the pass for number 22 it holds the start time.
    for (int number = 3; number <= 22; ++number)
        fields >> field;
    EXPECT_EQ(identity.startMark, field);
    // If neither side could read the stat line, both would be empty and the comparison above would
    // still hold.
    EXPECT_FALSE(identity.startMark.empty());
}

}  // namespace

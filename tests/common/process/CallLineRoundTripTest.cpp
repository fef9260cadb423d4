// A call line handed to the launch must reach the started program as the
// parameters the splitting rule gives: on Linux through the argument vector,
// on Windows through the process's command line.

#include "common/process/CommandLine.h"
#include "common/process/Launch.h"

#include "StartRecord.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using testing_support::awaitLaunchedRecorders;
using testing_support::recordFileOf;
using testing_support::TempDirectory;

struct CallLineCase {
    const char* name;
    std::string parameters;  // what follows the quoted program on the line
    std::vector<std::string> expected;
};

// Shown in test names and failures instead of the raw bytes of the case.
void PrintTo(const CallLineCase& c, std::ostream* out) { *out << c.name; }

class CallLineRoundTrip : public ::testing::TestWithParam<CallLineCase> {};

TEST_P(CallLineRoundTrip, ProgramReadsTheParametersOfTheRule)
{
    const CallLineCase& c = GetParam();
    TempDirectory dir;
    const std::string program = dir.installProgram(RECORDER_PATH, "call back/recorder.exe");
    const std::string line = "\"" + program + "\" " + c.parameters;

    ASSERT_TRUE(common::launchCommandLine(line));
    const auto records = awaitLaunchedRecorders(recordFileOf(program), 1);
    ASSERT_EQ(records.size(), 1u);
    ASSERT_TRUE(records[0].complete);
    EXPECT_EQ(records[0].parameters, c.expected);

    std::vector<std::string> byTheRule = common::splitCommandLine(line);
    byTheRule.erase(byTheRule.begin());
    EXPECT_EQ(records[0].parameters, byTheRule);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CallLineRoundTrip,
    ::testing::Values(
        CallLineCase{"FullCall", "\"/opt/my tools/app\" \"Hello there\" 0 6",
                     {"/opt/my tools/app", "Hello there", "0", "6"}},
        CallLineCase{"NoMessage", "\"/opt/app\" 0 1 4", {"/opt/app", "0", "1", "4"}},
        CallLineCase{"EmptyQuotedMessageIsSkipped", "\"/opt/app\" \"\" 1 4", {"/opt/app", "1", "4"}},
        CallLineCase{"InnerQuotesDrop", "\"/opt/app\" \"say \"hi\" now\" 0 6", {"/opt/app", "say hi now", "0", "6"}},
        CallLineCase{"QuotesInsideAToken", "a\"b c\"d", {"ab cd"}},
        CallLineCase{"Tabs", "one\ttwo", {"one", "two"}},
        CallLineCase{"UnterminatedQuote", "\"runs to the end ", {"runs to the end "}},
        CallLineCase{"HighBytes", "caf\xe9 \xe9t\xe9", {"caf\xe9", "\xe9t\xe9"}},
        CallLineCase{"Backslashes", "\"C:\\Tools\\\" x\\\\y", {"C:\\Tools\\", "x\\\\y"}}),
    [](const ::testing::TestParamInfo<CallLineCase>& info) { return std::string(info.param.name); });

}  // namespace

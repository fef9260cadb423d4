// A composed call string handed to the launch: the program it names starts
// and reads back exactly the values composed, by the rule Boomerun reads them.
// On Windows the started program also receives the call string itself, byte
// for byte, as its command line.

#include "test_caller/model/CallComposer.h"

#include "common/process/Launch.h"

#include "StartRecord.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::TempDirectory;

TEST(ComposedCallLaunch, ProgramReadsBackTheComposedValues)
{
    TempDirectory dir;
    // The recorder stands in for Boomerun, the program to call.
    const std::string callProg = dir.installProgram(RECORDER_PATH, "my tools/Boomerun.exe");

    const struct {
        test_caller::CallValues values;
        std::vector<std::string> parameters;
    } cases[] = {
        {{callProg, "C:\\My Apps\\Editor.exe", "Hello", 0, 6}, {"C:\\My Apps\\Editor.exe", "Hello", "0", "6"}},
        {{callProg, "", "", 1, 4}, {"?", "0", "1", "4"}},
        {{callProg, "/opt/app", "say \"hi\" now", 1, 20}, {"/opt/app", "say hi now", "1", "20"}},
    };
    std::size_t launched = 0;
    for (const auto& c : cases) {
        const std::string callString = test_caller::composeCallString(c.values);
        SCOPED_TRACE(callString);
        ASSERT_TRUE(common::launchCommandLine(callString));
        ++launched;
        const auto records =
            testing_support::awaitLaunchedRecorders(testing_support::recordFileOf(callProg), launched);
        ASSERT_EQ(records.size(), launched);
        EXPECT_EQ(records.back().parameters, c.parameters);
#ifdef _WIN32
        EXPECT_EQ(records.back().commandLine, callString);
#endif
    }
}

}  // namespace

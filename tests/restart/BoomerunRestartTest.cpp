// The restart through the real Boomerun: the program asked for starts once,
// after the pause asked for, and Boomerun ends by itself.

#include <boomerun_restart/restart.hpp>

#include "StartRecord.h"
#include "TempDirectory.h"
#include "TimingSlack.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using testing_support::readStartRecords;
using testing_support::recordFileOf;
using testing_support::TempDirectory;

constexpr long long tickNs = 400'000'000;

long long monotonicNs()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

TEST(RestartThroughBoomerun, EmptyMessageHiddenPauseTwoStartsTheProgramAfterTwoTicks)
{
    // Boomerun's orphaned child comes to this process, so it can be waited for.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    // Boomerun inherits this, so its window needs no display.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TempDirectory dir;
    const std::string program = dir.installProgram(RECORDER_PATH, "app/program");

    boomerun::RestartOptions options;
    options.visibility = boomerun::Visibility::hidden;
    options.pause = 2;
    options.program = program;
    options.relauncher = BOOMERUN_PATH;
    const long long calledNs = monotonicNs();
    const boomerun::RestartResult result = boomerun::restart(options);
    ASSERT_TRUE(result.started()) << result.errorText;

    // Boomerun and the program it starts both end by themselves.
    std::vector<int> statuses;
    for (int status = 0; ::waitpid(-1, &status, 0) > 0;)
        statuses.push_back(status);
    EXPECT_EQ(errno, ECHILD);
    ASSERT_EQ(statuses.size(), 2u);
    for (const int status : statuses)
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const auto records = readStartRecords(recordFileOf(program));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.front().arguments, std::vector<std::string>{program});
    const long long afterNs = records.front().monotonicNs - calledNs;
    EXPECT_GE(afterNs, 2 * tickNs) << "started before two ticks";
    EXPECT_LT(afterNs, 2 * tickNs + 3'000'000'000LL * testing_support::timingSlack());
}

}  // namespace

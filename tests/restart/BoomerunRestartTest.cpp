// The restart through the real Boomerun: the program asked for starts once,
// after the pause asked for and after the caller has ended, and Boomerun ends
// by itself.

#include <boomerun_restart/restart.hpp>

#include "StartRecord.h"
#include "TempDirectory.h"
#include "TimingSlack.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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
    // Boomerun's run record and the hand-over in places of the test's own.
    ::setenv("XDG_STATE_HOME", dir.makeDirectory("state").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", dir.makeDirectory("runtime").c_str(), 1);
    const std::string program = dir.installProgram(RECORDER_PATH, "app/program");

    boomerun::RestartOptions options;
    options.visibility = boomerun::Visibility::hidden;
    options.pause = 2;
    options.program = program;
    options.relauncher = BOOMERUN_PATH;
    // Not this test's own arguments: the program gets none.
    options.replaceArguments = true;
    // Long enough for Boomerun to see the program end, however slow the
    // machine: Boomerun then collects it and records how it ended.
    options.settleTime = std::chrono::seconds(30);
    const long long calledNs = monotonicNs();
    // The caller asks and ends, as a program that restarts itself does, so
    // that Boomerun, which waits for it to end, goes on.
    const pid_t caller = ::fork();
    ASSERT_GE(caller, 0);
    if (caller == 0) {
        const boomerun::RestartResult result = boomerun::restart(options);
        if (!result)
            std::fprintf(stderr, "%s\n", result.errorText.c_str());
        ::_exit(result.started() ? 0 : 1);
    }
    int callerStatus = 0;
    ASSERT_EQ(::waitpid(caller, &callerStatus, 0), caller);
    ASSERT_TRUE(WIFEXITED(callerStatus) && WEXITSTATUS(callerStatus) == 0) << "the restart was refused";

    // Boomerun and the program it starts both end by themselves, and well:
    // Boomerun comes to this process, and it collected the program it
    // watched, whose end its run record tells.
    std::vector<int> statuses;
    for (int status = 0; ::waitpid(-1, &status, 0) > 0;)
        statuses.push_back(status);
    EXPECT_EQ(errno, ECHILD);
    ASSERT_EQ(statuses.size(), 1u);
    for (const int status : statuses)
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const auto records = readStartRecords(recordFileOf(program));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.front().arguments, std::vector<std::string>{program});
    const long long afterNs = records.front().monotonicNs - calledNs;
    EXPECT_GE(afterNs, 2 * tickNs) << "started before two ticks";
    EXPECT_LT(afterNs, 2 * tickNs + 3'000'000'000LL * testing_support::timingSlack());

    std::ifstream record(dir.file("state/boomerun/runs.jsonl"));
    std::string line;
    ASSERT_TRUE(std::getline(record, line));
    EXPECT_NE(line.find("\"handover\":true,"), std::string::npos) << line;
    EXPECT_NE(line.find("\"outcome\":\"confirmed\",\"status\":0,\"program_status\":0,"
                        "\"program_signal\":null,\"pid\":"
                        + std::to_string(records.front().pid) + "}"),
              std::string::npos)
        << line;
    EXPECT_FALSE(std::getline(record, line)) << "more than one run";
}

}  // namespace

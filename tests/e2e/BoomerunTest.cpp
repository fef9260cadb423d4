// Boomerun as a real process: started with a call line that names the
// recorder, it must start the recorder after the pause and end, or stop on its
// error panel and start nothing.

#include "StartRecord.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using testing_support::readStartRecords;
using testing_support::recordFileOf;
using testing_support::StartRecord;
using testing_support::TempDirectory;

constexpr long long tickNs = 400'000'000;
// How late the launch may come on an idle machine; generous, as the tests may
// run side by side with others.
constexpr long long lateBoundNs = 3'000'000'000;

long long monotonicNs()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

struct ChildExit {
    pid_t pid = 0;
    int status = 0;
};

class BoomerunRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Orphans come to this process, so the program Boomerun starts can be
        // waited for after Boomerun has gone. SIGCHLD stays blocked so that
        // waiting for a child can take it with a time limit.
        ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        sigset_t childSignal;
        sigemptyset(&childSignal);
        sigaddset(&childSignal, SIGCHLD);
        ASSERT_EQ(::sigprocmask(SIG_BLOCK, &childSignal, &previousMask), 0);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }

    void TearDown() override
    {
        if (boomerun > 0) {
            ::kill(boomerun, SIGKILL);
            ::waitpid(boomerun, nullptr, 0);
        }
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        ::sigprocmask(SIG_SETMASK, &previousMask, nullptr);
    }

    // Starts Boomerun with the given parameters and notes when.
    void start(const std::vector<std::string>& parameters)
    {
        std::vector<std::string> arguments{BOOMERUN_PATH};
        arguments.insert(arguments.end(), parameters.begin(), parameters.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);

        posix_spawnattr_t attributes;
        ASSERT_EQ(::posix_spawnattr_init(&attributes), 0);
        sigset_t noSignals;
        sigemptyset(&noSignals);
        ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
        ::posix_spawnattr_setsigmask(&attributes, &noSignals);
        startedNs = monotonicNs();
        const int error = ::posix_spawn(&boomerun, BOOMERUN_PATH, nullptr, &attributes, argv.data(), environ);
        ::posix_spawnattr_destroy(&attributes);
        ASSERT_EQ(error, 0);
    }

    // Waits for a child (any when pid is -1) to end, at most for the limit.
    static std::optional<ChildExit> awaitChild(pid_t pid, milliseconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        sigset_t childSignal;
        sigemptyset(&childSignal);
        sigaddset(&childSignal, SIGCHLD);
        for (;;) {
            ChildExit exit;
            exit.pid = ::waitpid(pid, &exit.status, WNOHANG);
            if (exit.pid > 0)
                return exit;
            if (exit.pid < 0)
                return std::nullopt;
            const auto left = deadline - std::chrono::steady_clock::now();
            if (left <= 0ns)
                return std::nullopt;
            const auto leftNs = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            const timespec wait{static_cast<time_t>(leftNs / 1'000'000'000), static_cast<long>(leftNs % 1'000'000'000)};
            ::sigtimedwait(&childSignal, nullptr, &wait);
        }
    }

    // Boomerun ends by itself, and the program it started ends too.
    void expectLaunchAndExit()
    {
        const auto exit = awaitChild(boomerun, 20s);
        ASSERT_TRUE(exit) << "Boomerun did not end";
        boomerun = 0;
        EXPECT_TRUE(WIFEXITED(exit->status));
        EXPECT_EQ(WEXITSTATUS(exit->status), 0);
        ASSERT_TRUE(awaitChild(-1, 20s)) << "nothing was launched";
    }

    // Boomerun is still there once the pause has long passed; then it is ended.
    void expectStillWaiting(int pauseCount)
    {
        EXPECT_FALSE(awaitChild(boomerun, milliseconds(pauseCount * 400 + 1200))) << "Boomerun ended by itself";
        ASSERT_EQ(::kill(boomerun, SIGKILL), 0);
        const auto exit = awaitChild(boomerun, 20s);
        ASSERT_TRUE(exit);
        EXPECT_TRUE(WIFSIGNALED(exit->status));
        boomerun = 0;
        EXPECT_FALSE(awaitChild(-1, 0ms)) << "something else was started";
    }

    // The only start of the recorder; reports how long after the pause it came.
    StartRecord onlyStart(const std::string& program, int pauseCount)
    {
        const auto records = readStartRecords(recordFileOf(program));
        EXPECT_EQ(records.size(), 1u);
        if (records.empty())
            return {};
        const StartRecord& record = records.front();
        const long long lateNs = record.monotonicNs - startedNs - pauseCount * tickNs;
        std::cout << "launch at pause " << pauseCount << ": " << lateNs / 1'000'000.0 << " ms after the pause\n";
        RecordProperty("launch_late_us", std::to_string(lateNs / 1000));
        EXPECT_GE(lateNs, 0) << "launched before the pause was over";
        EXPECT_LT(lateNs, lateBoundNs);
        EXPECT_EQ(record.arguments, std::vector<std::string>{program});
        EXPECT_EQ(record.sessionId, record.pid) << "started in a session of its own";
        return record;
    }

    TempDirectory dir;
    pid_t boomerun = 0;
    long long startedNs = 0;
    sigset_t previousMask {};
};

TEST_F(BoomerunRun, LaunchesTheProgramAtThePauseCountAndExits)
{
    const std::string program = dir.installProgram(RECORDER_PATH, "recorder");
    start({program, "Back in a moment", "1", "2"});
    expectLaunchAndExit();
    onlyStart(program, 2);
}

TEST_F(BoomerunRun, DefaultPauseIsFourTicks)
{
    const std::string program = dir.installProgram(RECORDER_PATH, "recorder");
    start({program});
    expectLaunchAndExit();
    onlyStart(program, 4);
}

TEST_F(BoomerunRun, PathWithSpacesLaunches)
{
    const std::string program = dir.installProgram(RECORDER_PATH, "to call back/my recorder");
    start({program, "0", "1", "2"});
    expectLaunchAndExit();
    onlyStart(program, 2);
}

TEST_F(BoomerunRun, PathWithDoubleQuoteLaunchesExactlyThatFile)
{
    // Quoting cannot carry this name; the checked file itself is started.
    const std::string program = dir.installProgram(RECORDER_PATH, "odd \"name");
    const std::string decoy = dir.installProgram(RECORDER_PATH, "odd ");
    start({program, "0", "1", "2"});
    expectLaunchAndExit();
    onlyStart(program, 2);
    EXPECT_TRUE(readStartRecords(recordFileOf(decoy)).empty());
}

TEST_F(BoomerunRun, HiddenRunStillLaunches)
{
    const std::string program = dir.installProgram(RECORDER_PATH, "recorder");
    start({program, "0", "0", "3"});
    expectLaunchAndExit();
    onlyStart(program, 3);
}

TEST_F(BoomerunRun, OddButValidCallLinesLaunchOnlyTheTarget)
{
    const std::string program = dir.installProgram(RECORDER_PATH, "recorder");
    std::string everyByte;
    for (int c = 1; c < 256; ++c)
        everyByte += static_cast<char>(c);
    std::vector<std::string> manyParameters{program, "0", "1", "2"};
    for (int i = 0; i < 2000; ++i)
        manyParameters.push_back(i % 2 ? program : "-platform");

    const std::vector<std::vector<std::string>> callLines{
        // Words Qt would take as its own options are Boomerun's parameters.
        {program, "-platform", "nowhere", "2"},
        {program, "-style", "-reverse", "2"},
        // Empty arguments are not parameters.
        {"", program, "", "0", "", "1", "2"},
        {program, everyByte, everyByte, "2"},
        {program, std::string(64 * 1024, 'M'), "1", "2"},
        manyParameters,
    };
    for (std::size_t i = 0; i < callLines.size(); ++i) {
        SCOPED_TRACE(i);
        start(callLines[i]);
        expectLaunchAndExit();
        EXPECT_EQ(readStartRecords(recordFileOf(program)).size(), i + 1);
    }
}

TEST_F(BoomerunRun, FaultyCallLineLaunchesNothingAndWaits)
{
    // Exists and could record a start, but is too long to be accepted.
    const std::string tooLong = dir.installProgram(RECORDER_PATH, std::string(83 - dir.path().size() - 1, 'p'));
    std::string everyByte;
    for (int c = 1; c < 256; ++c)
        everyByte += static_cast<char>(c);

    const std::vector<std::vector<std::string>> callLines{
        {},
        {tooLong, "0", "0", "2"},
        {everyByte + std::string(64 * 1024, '*'), "0", "0", "2"},
    };
    for (const auto& callLine : callLines) {
        start(callLine);
        expectStillWaiting(2);
    }
    EXPECT_TRUE(readStartRecords(recordFileOf(tooLong)).empty());
}

}  // namespace

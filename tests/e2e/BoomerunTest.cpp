// Boomerun as a real process: started with a call line that names the
// recorder, it must start the recorder after the pause and end, or stop on its
// error panel and start nothing.

#include "ProgramIdentity.h"
#include "StartRecord.h"
#include "TimingSlack.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <sys/syscall.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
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
const long long lateBoundNs = 3'000'000'000LL * testing_support::timingSlack();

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
        SetUpPrivateFolders();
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
        EXPECT_TRUE(std::filesystem::is_empty(temporaryFolder)) << "a temporary file was left behind";
        ::unsetenv("TMPDIR");
        ::unsetenv("XDG_RUNTIME_DIR");
    }

    // Starts Boomerun with the given parameters and notes when; as another
    // user when one is given. Its temporary and runtime folders are fresh, so
    // that anything it leaves there shows.
    void start(const std::vector<std::string>& parameters, std::optional<uid_t> user = std::nullopt)
    {
        std::vector<std::string> arguments{BOOMERUN_PATH};
        arguments.insert(arguments.end(), parameters.begin(), parameters.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);

        startedNs = monotonicNs();
        boomerun = ::fork();
        ASSERT_GE(boomerun, 0);
        if (boomerun == 0) {
            sigset_t noSignals;
            sigemptyset(&noSignals);
            ::sigprocmask(SIG_SETMASK, &noSignals, nullptr);
            if (!workingDirectory.empty() && ::chdir(workingDirectory.c_str()) != 0)
                ::_exit(127);
            if (!redirect(outputFile, STDOUT_FILENO) || !redirect(errorFile, STDERR_FILENO))
                ::_exit(127);
            if (user && (::setgid(*user) != 0 || ::setuid(*user) != 0))
                ::_exit(127);
            ::execve(BOOMERUN_PATH, argv.data(), environ);
            ::_exit(127);
        }
    }

    // In the child: the descriptor is to write to the file, when one is named.
    static bool redirect(const std::string& file, int descriptor)
    {
        if (file.empty())
            return true;
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666);
        return fd >= 0 && ::dup2(fd, descriptor) == descriptor && ::close(fd) == 0;
    }

    // Boomerun ends by itself with this status.
    void expectExit(int status)
    {
        const auto exit = awaitChild(boomerun, 20s);
        ASSERT_TRUE(exit) << "Boomerun did not end";
        boomerun = 0;
        ASSERT_TRUE(WIFEXITED(exit->status));
        EXPECT_EQ(WEXITSTATUS(exit->status), status);
    }

    // The lines Boomerun wrote of its own, beginning with its name; Qt's own
    // messages may be there as well.
    std::vector<std::string> ownErrorLines() const
    {
        std::ifstream in(errorFile);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("Boomerun: ", 0) == 0)
                lines.push_back(line);
        return lines;
    }

    static std::string fileText(const std::string& file)
    {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void SetUpPrivateFolders()
    {
        temporaryFolder = dir.makeDirectory("tmp");
        runtimeFolder = dir.makeDirectory("runtime");
        ::chmod(temporaryFolder.c_str(), 01777);
        ::chmod(runtimeFolder.c_str(), 0700);
        ::setenv("TMPDIR", temporaryFolder.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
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
        expectExit(0);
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
    // Where Boomerun starts, and where its output and errors go; unset:
    // as this process has them.
    std::string workingDirectory;
    std::string outputFile;
    std::string errorFile;
    std::string temporaryFolder;
    std::string runtimeFolder;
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

TEST_F(BoomerunRun, FileThatCannotBeStartedEndsWithStatusThreeAndOneLine)
{
    // Passes the checks (a file, short enough), but is no program.
    const std::string notes = dir.file("notes.txt");
    std::ofstream(notes) << "not a program\n";
    errorFile = dir.file("boomerun.err");
    start({notes, "0", "1", "2"});
    expectExit(3);
    EXPECT_EQ(ownErrorLines(), std::vector<std::string>{"Boomerun: could not start \"" + notes + "\""});
    EXPECT_FALSE(awaitChild(-1, 0ms)) << "something was started";
}

// --help and --version alone, with no file of that name: answered on
// standard output before any window system is reached.
struct OptionCase {
    const char* name;
    std::vector<std::string> parameters;
    std::string output;

    friend void PrintTo(const OptionCase& c, std::ostream* out) { *out << c.name; }
};

class BoomerunOption : public BoomerunRun, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(BoomerunOption, AnsweredWithoutAWindow)
{
    const OptionCase& c = GetParam();
    // Qt would end on this platform: the answer must come before Qt starts.
    ::setenv("QT_QPA_PLATFORM", "no-such-platform", 1);
    workingDirectory = dir.path();
    outputFile = dir.file("boomerun.out");
    start(c.parameters);
    expectExit(0);
    const std::string output = fileText(outputFile);
    EXPECT_EQ(output.substr(0, c.output.size()), c.output);
    EXPECT_EQ(output.back(), '\n');
    EXPECT_FALSE(awaitChild(-1, 0ms)) << "something was started";
}

// An answer that cannot be written is no answer: the status says so, and one
// line on standard error says why.
TEST_P(BoomerunOption, UnwrittenAnswerEndsWithStatusOne)
{
    const OptionCase& c = GetParam();
    ::setenv("QT_QPA_PLATFORM", "no-such-platform", 1);
    workingDirectory = dir.path();
    outputFile = "/dev/full";
    errorFile = dir.file("boomerun.err");
    start(c.parameters);
    expectExit(1);
    EXPECT_EQ(fileText(errorFile), "Boomerun: could not write to standard output: No space left on device\n");
}

INSTANTIATE_TEST_SUITE_P(
    Words, BoomerunOption,
    ::testing::Values(OptionCase{"Help", {"--help"}, "Usage: Boomerun PROGRAM [MESSAGE [VISIBLE [PAUSE]]]\n"},
                      OptionCase{"Version", {"--version"}, "Boomerun " BOOMERUN_VERSION "\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A program named like an option is the program to start, from the current
// directory, when a file of that name is there.
class ProgramNamedLikeAnOption : public BoomerunRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(ProgramNamedLikeAnOption, IsStarted)
{
    const std::string program = dir.installProgram(RECORDER_PATH, GetParam());
    workingDirectory = dir.path();
    outputFile = dir.file("boomerun.out");
    start({GetParam()});
    expectLaunchAndExit();
    onlyStart(program, 4);
    EXPECT_EQ(fileText(outputFile), "") << "answered as an option";
}

INSTANTIATE_TEST_SUITE_P(Words, ProgramNamedLikeAnOption, ::testing::Values("--help", "--version"),
                         [](const auto& info) { return std::string(info.param + 2); });

// Letters past ASCII in the program's path and the message (UTF-8, the
// system's 8-bit encoding): the checked path is the one started, byte for byte.
struct LettersCase {
    const char* name;
    const char* program;
    const char* message;
};

class ProgramAndMessageOfAnyLetters : public BoomerunRun, public ::testing::WithParamInterface<LettersCase> {};

TEST_P(ProgramAndMessageOfAnyLetters, AreCarriedToTheLaunch)
{
    const std::string program = dir.installProgram(RECORDER_PATH, GetParam().program);
    start({program, GetParam().message, "1", "2"});
    expectLaunchAndExit();
    onlyStart(program, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ProgramAndMessageOfAnyLetters,
    ::testing::Values(
        LettersCase{"GreekFolderCyrillicMessage", "\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1/recorder",
                    "\xd0\x9f\xd0\xb5\xd1\x80\xd0\xb5\xd0\xb7\xd0\xb0\xd0\xbf\xd1\x83\xd1\x81\xd0\xba"},
        LettersCase{"JapaneseFolderAndName", "\xe6\x97\xa5\xe6\x9c\xac/\xe8\xaa\x9e\xe5\x8f\xa5",
                    "\xe5\x86\x8d\xe8\xb5\xb7\xe5\x8b\x95"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoomerunRun, OptionWordsWithOtherParametersAreACallLine)
{
    // No file "--help" here: parameter 1 fails its check and Boomerun waits on
    // its error panel rather than printing its usage.
    workingDirectory = dir.path();
    outputFile = dir.file("boomerun.out");
    start({"--help", "0", "1", "2"});
    expectStillWaiting(2);
    EXPECT_EQ(fileText(outputFile), "");
}

}  // namespace

// Faults while relaunching: the program to call back changes under Boomerun
// between its check and the launch. The check is made while the window is
// created, before the event loop runs; the fault is made once Boomerun waits
// in its event loop, long before the launch at the end of a 20-tick pause.
class BoomerunFault : public BoomerunRun {
protected:
    // Waits until Boomerun's main thread sleeps in its event loop's poll. No
    // signal tells this from outside, so the process's state is looked at.
    void awaitCounting()
    {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        const std::string syscallFile = "/proc/" + std::to_string(boomerun) + "/syscall";
        for (;;) {
            std::ifstream in(syscallFile);
            std::string number;
            in >> number;
            if (number == std::to_string(SYS_poll) || number == std::to_string(SYS_ppoll))
                return;
            ASSERT_FALSE(awaitChild(boomerun, 5ms)) << "Boomerun ended before the fault";
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "Boomerun never reached its event loop";
        }
    }

    // Boomerun ends by itself once the pause is over, telling that the start
    // failed, and nothing was started.
    void expectExitWithoutLaunch(const std::string& program)
    {
        const auto exit = awaitChild(boomerun, 20s);
        ASSERT_TRUE(exit) << "Boomerun hangs";
        boomerun = 0;
        EXPECT_TRUE(WIFEXITED(exit->status) && WEXITSTATUS(exit->status) == 3) << "the start failed";
        EXPECT_EQ(ownErrorLines(), std::vector<std::string>{"Boomerun: could not start \"" + program + "\""});
        EXPECT_TRUE(readStartRecords(recordFileOf(program)).empty()) << "something was started";
        expectNoChildLeft();
    }

    static void expectNoChildLeft()
    {
        errno = 0;
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "a process was left behind";
        EXPECT_EQ(errno, ECHILD);
    }
};

TEST_F(BoomerunFault, ProgramDeletedBeforeTheLaunch)
{
    errorFile = dir.file("boomerun.err");
    const std::string program = dir.installProgram(RECORDER_PATH, "recorder");
    start({program, "0", "1", "20"});
    awaitCounting();
    ASSERT_EQ(::unlink(program.c_str()), 0);
    expectExitWithoutLaunch(program);
}

TEST_F(BoomerunFault, ProgramNoLongerExecutable)
{
    errorFile = dir.file("boomerun.err");
    const std::string program = dir.installProgram(RECORDER_PATH, "recorder");
    start({program, "0", "1", "20"});
    awaitCounting();
    ASSERT_EQ(::chmod(program.c_str(), 0644), 0);
    expectExitWithoutLaunch(program);
}

TEST_F(BoomerunFault, ProgramDirectoryBecameUnreadable)
{
    errorFile = dir.file("boomerun.err");
    // Root reads any directory, so Boomerun runs as an unprivileged user here.
    const std::string folder = dir.makeDirectory("folder");
    const std::string program = dir.installProgram(RECORDER_PATH, "folder/recorder");
    const uid_t nobody = 65534;
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        ASSERT_EQ(::chown(dir.path().c_str(), nobody, nobody), 0);
        ASSERT_EQ(::chown(folder.c_str(), nobody, nobody), 0);
        ASSERT_EQ(::chown(program.c_str(), nobody, nobody), 0);
        ASSERT_EQ(::chown(runtimeFolder.c_str(), nobody, nobody), 0);
    }
    start({program, "0", "1", "20"}, asRoot ? std::optional<uid_t>(nobody) : std::nullopt);
    awaitCounting();
    ASSERT_EQ(::chmod(folder.c_str(), 0), 0);
    expectExitWithoutLaunch(program);
}

TEST_F(BoomerunFault, TwentyAtOnceEachLaunchOnceAtItsTime)
{
    constexpr int runs = 20;
    constexpr int pause = 3;
    struct Run {
        std::string program;
        pid_t pid = 0;
        long long startedNs = 0;
    };
    std::vector<Run> started(runs);
    for (int i = 0; i < runs; ++i) {
        started[i].program = dir.installProgram(RECORDER_PATH, "run" + std::to_string(i) + "/recorder");
        start({started[i].program, "0", "1", std::to_string(pause)});
        started[i].pid = boomerun;
        started[i].startedNs = startedNs;
        boomerun = 0;
    }
    // Twenty Boomeruns and the twenty programs they start.
    for (int ended = 0; ended < 2 * runs; ++ended)
        ASSERT_TRUE(awaitChild(-1, 30s)) << ended << " of " << 2 * runs << " processes ended";
    expectNoChildLeft();

    // Twenty windows start up side by side on a machine of two cores, and
    // each countdown begins only once its window is up, so the bound here
    // allows for twenty start-ups.
    const long long crowdedLateBoundNs = 10'000'000'000LL * testing_support::timingSlack();
    long long latestNs = 0;
    for (const Run& run : started) {
        const auto records = readStartRecords(recordFileOf(run.program));
        ASSERT_EQ(records.size(), 1u) << run.program;
        const long long lateNs = records[0].monotonicNs - run.startedNs - pause * tickNs;
        latestNs = std::max(latestNs, lateNs);
        EXPECT_GE(lateNs, 0) << "launched before the pause was over";
        EXPECT_LT(lateNs, crowdedLateBoundNs);
        EXPECT_EQ(records[0].descriptors,
                  (std::map<int, std::string>{{0, "/dev/null"}, {1, "/dev/null"}, {2, "/dev/null"}}));
    }
    std::cout << "twenty at once: the latest launch came " << latestNs / 1'000'000 << " ms after its pause\n";
}

// Boomerun started by a program that restarts itself with a hand-over: the
// program is started again only after the caller has ended and the pause is
// over, with the handed-over arguments and directory; a start that fails at
// once or a caller that never ends stops on the error panel with a status of
// its own; a hand-over that fails its checks is ignored with one line. Runs on
// a display of its own, where the error panel's Ok button is clicked as a
// user would.

#include "PrivateDisplay.h"
#include "StartRecord.h"
#include "TempDirectory.h"
#include "TimingSlack.h"

#include "common/handover/HandOver.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

// Runs the real Boomerun against a recorder program and checks what each process leaves behind:
// exit statuses, the recorder's start records, Boomerun's lines on standard error and its run
// record. In the hand-over tests, a caller process starts Boomerun and writes down its id, which
// the fixture polls for. Once that caller has ended, Boomerun becomes a child of this process and
// can be waited for, so the caller has to be collected first. The parameterised test instead
// starts Boomerun directly with a hand-over file spoiled in one way. The processes are steered
// through the environment that the fixture sets up and through files in its temporary directory.
extern char** environ;

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using testing_support::readStartRecords;
using testing_support::recordFileOf;
using testing_support::StartRecord;
using testing_support::TempDirectory;

// CLOCK_MONOTONIC is shared by all processes on the machine and is not moved by clock changes, so
// a time taken here can be subtracted from one recorded in another process.
long long monotonicNs()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// A file that does not exist gives an empty string, just like an empty file. The polling loops
// rely on this: empty means "not written yet".
std::string fileText(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A missing file gives no lines. A last line without a newline still counts as one.
std::vector<std::string> linesOf(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// Boomerun's own lines on standard error; Qt's may be there as well.
std::vector<std::string> ownLines(const std::string& file)
{
    std::vector<std::string> own;
    for (const std::string& line : linesOf(file)) {
        // With 0 as its last position, rfind can match only at the start of the line, so this is a
        // prefix test.
        if (line.rfind("Boomerun: ", 0) == 0)
            own.push_back(line);
    }
    return own;
}

// Each argument breaks a different kind of careless passing on: splitting at spaces, unescaped
// quotes, dropping empty arguments, decoding as UTF-8 (a lone \xe9 byte is not valid there) and
// treating a backslash as an escape.
const std::vector<std::string> oddArguments {"two words", "say \"hi\"", "", "caf\xe9", "--flag=\\x"};

// Each test gets a new fixture object, with its own folders, display and standard error file, so
// the tests can expect exact numbers of lines and records.
class HandOverRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Orphans come to this process: Boomerun outlives its caller, and the
        // program it starts outlives Boomerun.
        ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        sigset_t childSignal;
        sigemptyset(&childSignal);
        sigaddset(&childSignal, SIGCHLD);
        // While SIGCHLD is blocked, it stays pending until awaitChild takes it with sigtimedwait.
        // Unblocked, its default action would discard it, and awaitChild would sleep through the
        // end of a child until its limit. The old mask is kept for TearDown.
        ASSERT_EQ(::sigprocmask(SIG_BLOCK, &childSignal, &previousMask), 0);
        ASSERT_TRUE(display.started());
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::setenv("DISPLAY", display.display().c_str(), 1);
        ::setenv("DBUS_SESSION_BUS_ADDRESS", display.sessionBusAddress().c_str(), 1);
        ::setenv("XDG_STATE_HOME", stateFolder.c_str(), 1);
        ::chmod(runtimeFolder.c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
        ::chmod(dir.path().c_str(), 0755);
    }

    void TearDown() override
    {
        // Signal 0 delivers nothing and only asks whether the id exists. Whatever a failed test
        // left running is ended here, so that it cannot disturb the next test.
        for (const pid_t pid : started) {
            if (::kill(pid, 0) == 0)
                ::kill(pid, SIGKILL);
        }
        // Collects children that have already ended. The loop stops at 0 (children remain, none
        // has ended) and at -1 (no children), so it never blocks.
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        ::sigprocmask(SIG_SETMASK, &previousMask, nullptr);
        // RECORDER_EXIT_STATUS is set by one test only. It is removed here as well, or recorders
        // in later tests would inherit it.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_STATE_HOME",
                                 "XDG_RUNTIME_DIR", "RECORDER_EXIT_STATUS"})
            ::unsetenv(name);
    }

    // Starts a program with its standard error in the file, in the directory.
    pid_t spawn(const std::vector<std::string>& arguments, const std::string& directory,
                const std::vector<std::string>& extraVariables = {})
    {
        // posix_spawn wants pointers to mutable characters, so the arguments are copied. The
        // copies must outlive the call, because argv only points into them.
        std::vector<std::string> copies = arguments;
        std::vector<char*> argv;
        for (std::string& argument : copies)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<std::string> variables;
        for (char** variable = environ; *variable != nullptr; ++variable)
            variables.emplace_back(*variable);
        variables.insert(variables.end(), extraVariables.begin(), extraVariables.end());
        // Pointers are taken only after the list of variables is complete. Adding another string
        // could reallocate the vector and leave earlier pointers dangling.
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);

        // Standard error is opened for appending because several programs in one test, the click
        // tool among them, are started with the same errorFile and must not overwrite each other's
        // lines.
        posix_spawn_file_actions_t actions;
        posix_spawnattr_t attributes;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawnattr_init(&attributes);
        // A child inherits the signal mask, and this process blocks SIGCHLD. The empty set lets
        // the program start with no signal blocked.
        sigset_t noSignals;
        sigemptyset(&noSignals);
        ::posix_spawnattr_setsigmask(&attributes, &noSignals);
        ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
        ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                           0644);
        ::posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
        pid_t pid = 0;
        // posix_spawn returns the error number itself, with 0 for success. Only ids of programs
        // that did start are noted for TearDown.
        const int error = ::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
        ::posix_spawn_file_actions_destroy(&actions);
        ::posix_spawnattr_destroy(&attributes);
        EXPECT_EQ(error, 0) << arguments[0];
        if (error == 0)
            started.push_back(pid);
        return error == 0 ? pid : -1;
    }

    // Waits for a child of this process (Boomerun once its caller is gone)
    // to end, at most for the limit; its wait status.
    static std::optional<int> awaitChild(pid_t pid, milliseconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        sigset_t childSignal;
        sigemptyset(&childSignal);
        sigaddset(&childSignal, SIGCHLD);
        for (;;) {
            int status = 0;
            // The child is checked before the time, so a limit of 0 ms still makes one full check.
            // clickOkUntilGone is used with such a poll.
            const pid_t ended = ::waitpid(pid, &status, WNOHANG);
            if (ended == pid)
                return status;
            // The id is not a child of this process, or was already collected. This also happens
            // at once for Boomerun while its caller still lives, so the caller must be awaited
            // first.
            if (ended < 0)
                return std::nullopt;
            const auto left = deadline - std::chrono::steady_clock::now();
            if (left <= 0ns)
                return std::nullopt;
            const auto leftNs = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            // The nanosecond part must stay below one second: 1,500,000,000 ns left becomes 1 s
            // and 500,000,000 ns. The result of the wait is not looked at, because the signal may
            // come from another child and several ends can merge into one signal; the next waitpid
            // decides. A child that ends just before the wait leaves the signal pending, so it is
            // not missed.
            const timespec wait {static_cast<time_t>(leftNs / 1'000'000'000), static_cast<long>(leftNs % 1'000'000'000)};
            ::sigtimedwait(&childSignal, nullptr, &wait);
        }
    }

    // Gives -1 when there is no wait status and when a signal ended the process. Real exit
    // statuses run from 0 to 255, so -1 cannot be mistaken for one.
    static int exitStatusOf(const std::optional<int>& waitStatus)
    {
        return waitStatus && WIFEXITED(*waitStatus) ? WEXITSTATUS(*waitStatus) : -1;
    }

    // Starts the caller, which hands over and starts Boomerun; returns its
    // id and notes Boomerun's.
    pid_t startCaller(const std::string& delay, long long waitMs, long long settleMs, const std::string& directory,
                      const std::vector<std::string>& callLine, const std::vector<std::string>& arguments)
    {
        // Two lists of varying length follow each other at the end, so the size of the call line
        // is passed before them to mark where it stops. Four call line entries and the five odd
        // arguments make 8 + 4 + 5 = 17 entries.
        std::vector<std::string> command {HANDOVER_CALLER_PATH, BOOMERUN_PATH, handOverFile, delay,
                                          std::to_string(waitMs), std::to_string(settleMs), directory,
                                          std::to_string(callLine.size())};
        command.insert(command.end(), callLine.begin(), callLine.end());
        command.insert(command.end(), arguments.begin(), arguments.end());
        // Taken before the spawn, so the measured time includes the caller's own start and cannot
        // come out shorter than the caller's delay.
        callerStartedNs = monotonicNs();
        return spawn(command, dir.path());
    }

    // Boomerun's id, once the caller has written it down.
    pid_t boomerunOf(pid_t caller)
    {
        const std::string file = handOverFile + ".boomerun";
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        // Ends early if the caller no longer exists, since nobody would then write the file. A
        // caller that has ended but is not yet collected still counts as existing here.
        while (fileText(file).empty() && std::chrono::steady_clock::now() < deadline && ::kill(caller, 0) == 0)
            std::this_thread::sleep_for(10ms);
        // Read once more after the loop, because the id may have been written just before the
        // caller vanished or the time ran out. -1 means no id, which the tests reject.
        const std::string text = fileText(file);
        return text.empty() ? -1 : static_cast<pid_t>(std::stol(text));
    }

    // Clicks the error panel's Ok button where the user sees it, until
    // Boomerun ends. A click that comes before the error panel lands on the
    // start panel's plain background, which takes no clicks. gone is asked
    // until it answers true once.
    void clickOkUntilGone(pid_t boomerun, const std::function<bool()>& hasEnded)
    {
        bool ended = false;
        // Once true, the answer is kept and hasEnded is not called again. A check through
        // awaitChild collects the process, so a second call would find no child and replace the
        // stored wait status with nothing.
        const auto gone = [&] { return ended || (ended = hasEnded()); };
        const auto deadline = std::chrono::steady_clock::now() + 40s;
        while (!gone() && std::chrono::steady_clock::now() < deadline) {
            const std::string pid = std::to_string(boomerun);
            // The search waits until a matching window is visible, and %1 stands for the first one
            // found; the coordinates are relative to that window. If Boomerun has just gone, the
            // search finds nothing, which is why the wait below is limited.
            const pid_t click = spawn({XDOTOOL_PATH, "search", "--sync", "--onlyvisible", "--pid", pid, "--name",
                                       "Starts a program", "mousemove", "--window", "%1", "266", "230", "click",
                                       "1"},
                                      dir.path());
            awaitChild(click, 10s);
            // Gives Boomerun up to 10 × 50 ms = 500 ms to end after a click before the next one is
            // sent.
            for (int i = 0; i < 10 && !gone(); ++i)
                std::this_thread::sleep_for(50ms);
        }
    }

    // The run record's lines.
    std::vector<std::string> recordLines() const { return linesOf(stateFolder + "/boomerun/runs.jsonl"); }

    // Must stay the first member: the folders, files and display below are built from it in order
    // of declaration. Destruction runs in reverse, so the directory outlives the display that uses
    // it.
    TempDirectory dir;
    const std::string stateFolder = dir.makeDirectory("state");
    const std::string runtimeFolder = dir.makeDirectory("runtime");
    // Also the stem of two files that the tests read: ".boomerun" with Boomerun's id and ".status"
    // with its exit status.
    const std::string handOverFile = runtimeFolder + "/boomerun-handover-test";
    const std::string errorFile = dir.file("stderr.txt");
    testing_support::PrivateDisplay display {dir.makeDirectory("display")};
    std::vector<pid_t> started;
    long long callerStartedNs = 0;
    sigset_t previousMask {};
};

TEST_F(HandOverRun, TheProgramStartsAfterTheCallerEndsWithItsArgumentsDirectoryAndMark)
{
    const std::string program = dir.installProgram(RECORDER_PATH, "app/recorder");
    const std::string workDirectory = dir.makeDirectory("work dir \"quoted\"");
    const pid_t caller = startCaller("3000", 60000, 500, workDirectory, {program, "Back soon", "1", "2"}, oddArguments);
    const pid_t boomerun = boomerunOf(caller);
    ASSERT_GT(boomerun, 0);

    // Only when the caller has ended does Boomerun pass to this process, so these two waits cannot
    // change places.
    const auto callerEnd = awaitChild(caller, 30s);
    ASSERT_EQ(exitStatusOf(callerEnd), 0);
    EXPECT_EQ(exitStatusOf(awaitChild(boomerun, 30s)), 0);

    const auto records = testing_support::awaitStartRecords(recordFileOf(program), 1);
    ASSERT_EQ(records.size(), 1u);
    const StartRecord& record = records.front();
    std::vector<std::string> expected {program};
    expected.insert(expected.end(), oddArguments.begin(), oddArguments.end());
    EXPECT_EQ(record.arguments, expected);
    // Compares the directories themselves rather than their spelling, so a symbolic link in the
    // temporary path does not matter.
    EXPECT_TRUE(std::filesystem::equivalent(record.currentDirectory, workDirectory)) << record.currentDirectory;
    EXPECT_EQ(record.environment.count("BOOMERUN_RESTARTED"), 1u);
    // at() throws for a missing name, so the count is asked first and a missing mark shows up as a
    // failed comparison.
    EXPECT_EQ(record.environment.count("BOOMERUN_RESTARTED") ? record.environment.at("BOOMERUN_RESTARTED") : "", "1");
    EXPECT_EQ(record.environment.count("BOOMERUN_HANDOVER"), 0u);
    // The caller had ended (not yet collected, or gone) when the program started.
    EXPECT_TRUE(record.watchedState == "Z" || record.watchedState == "gone") << record.watchedState;
    EXPECT_GE(record.monotonicNs - callerStartedNs, 3'000'000'000LL) << "started before the caller ended";

    EXPECT_FALSE(std::filesystem::exists(handOverFile)) << "the hand-over was left behind";
    EXPECT_TRUE(ownLines(errorFile).empty());
    const std::vector<std::string> lines = recordLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"handover\":true,"), std::string::npos) << lines[0];
    // The recorder ends at once, and well: that is a start too.
    EXPECT_NE(lines[0].find("\"waited_for\":\"old instance\",\"outcome\":\"confirmed\",\"status\":0,"
                            "\"program_status\":0,\"program_signal\":null,\"pid\":" +
                            std::to_string(record.pid) + "}"),
              std::string::npos)
        << lines[0];
}

// The exit status 7 reaches the recorder by inheritance, through the caller and Boomerun. The
// recorder ends at once, well within the 20000 ms settle time, so Boomerun reports 5 as its own
// status and 7 as the program's.
TEST_F(HandOverRun, AProgramThatStopsAtOnceBringsTheErrorPanelBackAndStatusFive)
{
    const std::string program = dir.installProgram(RECORDER_PATH, "app/recorder");
    ::setenv("RECORDER_EXIT_STATUS", "7", 1);
    const pid_t caller = startCaller("0", 60000, 20000, dir.path(), {program, "Back soon", "1", "2"}, {});
    const pid_t boomerun = boomerunOf(caller);
    ASSERT_GT(boomerun, 0);
    ASSERT_EQ(exitStatusOf(awaitChild(caller, 30s)), 0);
    ASSERT_EQ(testing_support::awaitStartRecords(recordFileOf(program), 1).size(), 1u);

    std::optional<int> boomerunEnd;
    // Each call is a single poll. The one that finds Boomerun ended also collects it, leaving its
    // wait status in boomerunEnd.
    clickOkUntilGone(boomerun, [&] { return (boomerunEnd = awaitChild(boomerun, 0ms)).has_value(); });
    EXPECT_EQ(exitStatusOf(boomerunEnd), 5) << "wait status " << boomerunEnd.value_or(-1);
    const std::vector<std::string> lines = recordLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"outcome\":\"stopped at once\",\"status\":5,\"program_status\":7,"
                            "\"program_signal\":null,"),
              std::string::npos)
        << lines[0];
}

TEST_F(HandOverRun, ACallerThatNeverEndsStopsOnTheErrorPanelWithStatusFour)
{
    const std::string program = dir.installProgram(RECORDER_PATH, "app/recorder");
    // "never": the caller outlives Boomerun, collects it and writes its status.
    const pid_t caller = startCaller("never", 1500, 500, dir.path(), {program, "Back soon", "1", "2"}, {});
    const pid_t boomerun = boomerunOf(caller);
    ASSERT_GT(boomerun, 0);
    const std::string statusFile = handOverFile + ".status";
    // Boomerun's parent is still alive here, so this process cannot wait for it. The status file
    // written by the caller is the sign that it has ended.
    clickOkUntilGone(boomerun, [&] { return !fileText(statusFile).empty(); });
    EXPECT_EQ(fileText(statusFile), "4");
    EXPECT_EQ(exitStatusOf(awaitChild(caller, 20s)), 0);
    // Boomerun has already ended, so a start would have been its doing before now, and the records
    // are read without waiting for one.
    EXPECT_TRUE(readStartRecords(recordFileOf(program)).empty()) << "started while the caller ran";
    const std::vector<std::string> lines = recordLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"waited_for\":\"none\",\"outcome\":\"did not close\",\"status\":4,"
                            "\"program_status\":null,\"program_signal\":null,\"pid\":null}"),
              std::string::npos)
        << lines[0];
}

// A hand-over that fails a check: ignored with one line, and the run goes on
// as a plain call line.
enum class Spoil { OtherOwner, Link, GroupReadable, Malformed, Missing };

// For Missing, kept is false simply because no file is ever written. Malformed has the right owner
// and mode and fails only on its content, so it is removed.
struct IgnoredCase {
    const char* name;
    Spoil spoil;
    // The text expected between the fixed beginning of the line and its full stop, as in
    // "Boomerun: the hand-over was ignored: it is malformed."
    const char* reason;
    // Whether the file is still there afterwards: only a verified one is removed.
    bool kept;
};

void PrintTo(const IgnoredCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from HandOverRun.
class IgnoredHandOver : public HandOverRun, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(IgnoredHandOver, IsIgnoredWithOneLineAndThePlainRunGoesOn)
{
    const IgnoredCase& c = GetParam();
    const std::string program = dir.installProgram(RECORDER_PATH, "app/recorder");
    const std::string startDirectory = dir.makeDirectory("started here");
    const std::string handOverDirectory = dir.makeDirectory("elsewhere");
    // The directory and the argument differ from those of the plain run, so a hand-over that was
    // followed after all would show in the recorder's record.
    common::HandOver handOver {::getpid(), "1", 60000, 0, handOverDirectory, {"argument"}};
    // The malformed case is a complete encoding with extra bytes behind it, so a reader that stops
    // after the last field would not notice.
    const std::string bytes = c.spoil == Spoil::Malformed ? common::encodeHandOver(handOver) + "trailing"
                                                          : common::encodeHandOver(handOver);
    std::string path = handOverFile;
    if (c.spoil != Spoil::Missing) {
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before Boomerun starts.
        std::ofstream(handOverFile, std::ios::binary) << bytes;
        // Set explicitly, because the mode of a newly created file depends on the umask.
        ASSERT_EQ(::chmod(handOverFile.c_str(), c.spoil == Spoil::GroupReadable ? 0640 : 0600), 0);
    }
    if (c.spoil == Spoil::OtherOwner) {
        const passwd* nobody = ::getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        // Giving a file to another user needs privileges on Linux, so this case fails here when
        // run as an ordinary user.
        ASSERT_EQ(::chown(handOverFile.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    // The link's target is a well-formed file with the right owner and mode 0600, so the link is
    // the only thing wrong.
    if (c.spoil == Spoil::Link) {
        path = runtimeFolder + "/link";
        std::filesystem::create_symlink(handOverFile, path);
    }

    const pid_t boomerun = spawn({BOOMERUN_PATH, program, "0", "1", "2"}, startDirectory,
                                 {"BOOMERUN_HANDOVER=" + path});
    EXPECT_EQ(exitStatusOf(awaitChild(boomerun, 30s)), 0);
    const auto records = testing_support::awaitStartRecords(recordFileOf(program), 1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.front().arguments, std::vector<std::string> {program});
    EXPECT_TRUE(std::filesystem::equivalent(records.front().currentDirectory, startDirectory));
    EXPECT_EQ(records.front().environment.count("BOOMERUN_RESTARTED"), 0u);
    EXPECT_EQ(records.front().environment.count("BOOMERUN_HANDOVER"), 0u);
    // The whole list is compared, so a second line from Boomerun would fail the test as well.
    EXPECT_EQ(ownLines(errorFile), std::vector<std::string> {std::string("Boomerun: the hand-over was ignored: ") +
                                                             c.reason + "."});
    // Looks at the original file even in the link case, where path names the link: the target must
    // survive.
    EXPECT_EQ(std::filesystem::exists(handOverFile), c.kept);
    const std::vector<std::string> lines = recordLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"handover\":false,"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"outcome\":\"started\",\"status\":0,"), std::string::npos) << lines[0];
}

// The names become part of the test names, so they must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, IgnoredHandOver,
    ::testing::Values(IgnoredCase {"OwnedByAnotherUser", Spoil::OtherOwner, "it belongs to another user", true},
                      IgnoredCase {"ASymbolicLink", Spoil::Link, "it is a symbolic link", true},
                      IgnoredCase {"GroupReadable", Spoil::GroupReadable, "others may read or change it", true},
                      IgnoredCase {"Malformed", Spoil::Malformed, "it is malformed", false},
                      IgnoredCase {"Missing", Spoil::Missing, "it could not be opened", false}),
    [](const ::testing::TestParamInfo<IgnoredCase>& info) { return std::string(info.param.name); });

}  // namespace

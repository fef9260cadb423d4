/*
 * Starts a real recorder program through launchCommandLine and launchProgram, then checks what
 * that process reported about itself: its arguments, directory, session, descriptors and signal
 * state. The fixture makes a temporary directory the current one, so a file created by a wrongly
 * interpreted name lands where the test can see it. A successful launch is followed by reaping the
 * child and only then by reading its records, so the record file is complete when it is compared.
 * Failed launches are checked by showing that no child is left.
 */
#include "common/process/Launch.h"

#include "StartRecord.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using testing_support::readStartRecords;
using testing_support::recordFileOf;
using testing_support::StartRecord;
using testing_support::TempDirectory;

// Adds the outer quotes and escapes nothing, so text passed through it must not hold a double
// quote of its own.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Waits for the one child this test started (the launched program is started
// by this process, so it is our child until it ends).
void awaitChildExit()
{
    int status = 0;
    // With -1 this takes whichever child ends first, so a test may have only one outstanding. A
    // failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_GT(::waitpid(-1, &status, 0), 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A child still running gives 0 and an ended, unreaped one gives its pid, so both count as
// children. In the second case the call also reaps it.
bool hasNoChildren() { return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

class Launch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The current directory belongs to the whole process, so it is saved before the change and
        // put back for later tests.
        previousDirectory = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
    }
    void TearDown() override { std::filesystem::current_path(previousDirectory); }

    TempDirectory dir;
    std::filesystem::path previousDirectory;
};

TEST_F(Launch, StartsExactlyTheNamedFileWhateverItsName)
{
    // The touch names would leave a "pwned" file if a shell interpreted them. The last name mixes
    // a UTF-8 character with lone 0xE9 bytes, which are not valid UTF-8, so the bytes must pass
    // through unconverted.
    const char* names[] = {
        "plain/recorder",
        "with space/my recorder",
        "shell/a;touch pwned-semicolon",
        "shell/$(touch pwned-dollar)",
        "shell/`touch pwned-backquote`",
        "shell/x & touch pwned-amp",
        "shell/x | touch pwned-pipe",
        "shell/caf\xc3\xa9 \xe9t\xe9",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string program = dir.installProgram(RECORDER_PATH, name);
        ASSERT_TRUE(common::launchCommandLine(quoted(program)));
        awaitChildExit();
        const auto records = readStartRecords(recordFileOf(program));
        ASSERT_EQ(records.size(), 1u);
        // The program's own path is the first recorded argument, so a list of one shows that
        // nothing was split off at the spaces.
        EXPECT_EQ(records[0].arguments, std::vector<std::string>{program});
        EXPECT_EQ(records[0].currentDirectory, dir.path());
    }
    // rfind with position 0 can match only at the start, which makes this a starts-with test.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().rfind("pwned", 0), std::string::npos) << entry.path();
}

TEST_F(Launch, PassesTheFurtherTokensAsArguments)
{
    const std::string program = dir.installProgram(RECORDER_PATH, "tools/recorder");
    // Four tokens follow the program, but the empty one is dropped: "hello world", "0" and "4"
    // arrive, and the quoted space does not split.
    ASSERT_TRUE(common::launchCommandLine(quoted(program) + " \"hello world\" \"\" 0 4"));
    awaitChildExit();
    const auto records = readStartRecords(recordFileOf(program));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].arguments, (std::vector<std::string>{program, "hello world", "0", "4"}));
}

TEST_F(Launch, RelativeProgramIsTakenFromTheCurrentDirectoryNotFromPath)
{
    const std::string program = dir.installProgram(RECORDER_PATH, "recorder");
    ASSERT_TRUE(common::launchCommandLine("recorder"));
    awaitChildExit();
    EXPECT_EQ(readStartRecords(recordFileOf(program)).size(), 1u);

    // "true" lives on PATH but not here: a launch must not go looking for it.
    EXPECT_FALSE(common::launchCommandLine("true"));
    // The first child was already reaped above, so any child found here would come from the failed
    // launch.
    EXPECT_TRUE(hasNoChildren());
}

TEST_F(Launch, ChildIsDetachedFromItsStarter)
{
    const std::string program = dir.installProgram(RECORDER_PATH, "recorder");

    // The starter blocks and ignores signals of its own; none of that may
    // reach the program it starts.
    sigset_t blocked;
    sigset_t previousMask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    sigaddset(&blocked, SIGTERM);
    // A blocked mask and an ignored signal both survive fork and exec, so the launch has to reset
    // them for the checks below to hold.
    ASSERT_EQ(::sigprocmask(SIG_BLOCK, &blocked, &previousMask), 0);
    const auto previousHandler = ::signal(SIGHUP, SIG_IGN);

    // The result is kept and asserted only after the signal state is restored; an ASSERT here
    // would return early and leave the mask and SIGHUP changed for later tests.
    const bool started = common::launchCommandLine(quoted(program));

    ::signal(SIGHUP, previousHandler);
    ::sigprocmask(SIG_SETMASK, &previousMask, nullptr);
    ASSERT_TRUE(started);
    awaitChildExit();

    const auto records = readStartRecords(recordFileOf(program));
    ASSERT_EQ(records.size(), 1u);
    const StartRecord& child = records[0];
    EXPECT_EQ(child.sessionId, child.pid) << "the child leads a session of its own";
    EXPECT_NE(child.sessionId, static_cast<long>(::getsid(0)));
    // The whole map is compared, so a descriptor leaked from the starter would show as an extra
    // entry.
    EXPECT_EQ(child.descriptors, (std::map<int, std::string>{{0, "/dev/null"}, {1, "/dev/null"}, {2, "/dev/null"}}));
    // Shows that the mask was recorded at all, so that an empty list below means no signals rather
    // than no data.
    ASSERT_FALSE(child.blockedSignals.empty());
    EXPECT_EQ(testing_support::userSignalsIn(child.blockedSignals), std::vector<int>{});
    EXPECT_EQ(testing_support::userSignalsIn(child.ignoredSignals), std::vector<int>{});
}

TEST_F(Launch, ChildOutlivesTheProcessThatStartedIt)
{
    const std::string program = dir.installProgram(RECORDER_PATH, "recorder");
    // Orphans come to this process, so it can wait for the launched program
    // after its starter has gone.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    // The forked copy acts as the starter. It passes its own pid on through the environment and
    // leaves by _exit, so the test framework's exit handlers do not run a second time.
    const pid_t starter = ::fork();
    ASSERT_GE(starter, 0);
    if (starter == 0) {
        ::setenv("RECORDER_OUTLIVE", std::to_string(::getpid()).c_str(), 1);
        ::_exit(common::launchCommandLine(quoted(program)) ? 0 : 1);
    }

    int status = 0;
    // Waits by pid: with -1, the launched program could be reaped here instead once it has been
    // handed to this process.
    ASSERT_EQ(::waitpid(starter, &status, 0), starter);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    awaitChildExit();
    const auto records = readStartRecords(recordFileOf(program));
    ASSERT_EQ(records.size(), 1u);
    // It was never this process's own child: it came here only by being
    // orphaned, after its starter had exited.
    EXPECT_EQ(records[0].orphanedParentPid, static_cast<long>(::getpid()));
}

TEST_F(Launch, FailsCleanlyAndStartsNothing)
{
    // Either file would create "pwned" if run. The second is made executable but has no "#!" line,
    // so exec refuses it, while a launcher that falls back to a shell, as execvp does, would run
    // it.
    dir.writeFile("not-executable", "#!/bin/sh\ntouch pwned\n");
    dir.writeFile("no-interpreter-line", "touch pwned\n");
    ::chmod(dir.file("no-interpreter-line").c_str(), 0755);
    dir.makeDirectory("a directory");

    // 64 * 1024 is 65536 bytes, far beyond Linux's usual path limit of 4096. The last line also
    // lacks its closing quote.
    const std::string lines[] = {
        "",
        "   ",
        "\"\"",
        quoted(dir.file("missing")),
        quoted(dir.file("not-executable")),
        quoted(dir.file("no-interpreter-line")),
        quoted(dir.file("a directory")),
        std::string(64 * 1024, 'x'),
        "\"" + std::string(64 * 1024, '\xff'),
    };
    for (const std::string& line : lines)
        EXPECT_FALSE(common::launchCommandLine(line)) << line.substr(0, 80);
    EXPECT_FALSE(common::launchProgram(""));
    EXPECT_TRUE(hasNoChildren());
    EXPECT_FALSE(std::filesystem::exists(dir.file("pwned")));
}

TEST_F(Launch, ProgramIsStartedAsNamedWithoutSplitting)
{
    // Read as a command line, this name would be split at its spaces and lose its quotes;
    // launchProgram must take it as one path.
    const std::string program = dir.installProgram(RECORDER_PATH, "odd \"name\" here");
    ASSERT_TRUE(common::launchProgram(program));
    awaitChildExit();
    const auto records = readStartRecords(recordFileOf(program));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].arguments, std::vector<std::string>{program});
}

}  // namespace

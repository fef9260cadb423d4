// Whether a program was started as a restart, as the library recorded it
// before main, and the variable that says so kept from the programs it starts.

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::TempDirectory;

// Runs the probe with these arguments, in this directory, with nothing in
// its environment but the given entries; returns its standard output.
std::string runProbe(const std::vector<std::string>& arguments, const std::string& directory,
                     const std::vector<std::string>& environment)
{
    int pipe[2];
    // Close-on-exec keeps the probe from inheriting either end under its own number. The copy that
    // dup2 makes as its standard output does not carry the flag and stays open.
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return "no pipe";
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    std::vector<std::string> argv{RESTARTED_PROBE_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of argv, so argv must not grow or change from here
    // until the spawn. The same holds for entries and environmentPointers. Both lists end in a
    // null pointer, as posix_spawn requires.
    std::vector<char*> argumentPointers;
    for (std::string& argument : argv)
        argumentPointers.push_back(argument.data());
    argumentPointers.push_back(nullptr);
    std::vector<std::string> entries = environment;
    std::vector<char*> environmentPointers;
    for (std::string& entry : entries)
        environmentPointers.push_back(entry.data());
    environmentPointers.push_back(nullptr);
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, argv.front().c_str(), &actions, nullptr, argumentPointers.data(),
                                    environmentPointers.data());
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    std::string output;
    char buffer[4096];
    // Reading ends only once no write end is open, which is why this process closed its own first.
    // The output is read to its end before waitpid, since a probe blocked on a full pipe would
    // never exit.
    for (ssize_t got; error == 0 && (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(got));
    ::close(pipe[0]);
    int status = 0;
    // The text returned on failure equals no expected output, so the caller's comparison fails and
    // shows it.
    if (error != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the probe failed";
    return output;
}

struct MarkCase {
    const char* name;
    // Being optional keeps a variable that is not set apart from one set to empty text, which is
    // passed as an entry ending in the equals sign.
    std::optional<std::string> value;  // BOOMERUN_RESTARTED; none: not set
    // In the order the probe prints them: two calls in C++, then the one in C.
    const char* answer;                // the three answers
};

class WasRestarted : public ::testing::TestWithParam<MarkCase> {};

TEST_P(WasRestarted, AnswersAsTheProgramStartedAndTakesTheVariableAway)
{
    TempDirectory dir;
    std::vector<std::string> environment{"PATH=/usr/bin:/bin"};
    if (GetParam().value)
        environment.push_back("BOOMERUN_RESTARTED=" + *GetParam().value);
    // The argument with a space must stay one argument, and the empty one must still get its line.
    const std::string output = runProbe({"--flag", "two words", ""}, dir.path(), environment);
    // The directory expected is the one the probe was started in, although it moves to the root
    // before it asks. The program's own path is not among the recorded arguments.
    EXPECT_EQ(output, std::string("restarted ") + GetParam().answer + "\nvariable unset\ndirectory " + dir.path()
                          + "\nargument --flag\nargument two words\nargument \n");
}

// Only the exact value 1 means a restart; 0, empty text and any other word such as yes do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, WasRestarted,
    ::testing::Values(MarkCase{"NotSet", std::nullopt, "0 0 0"}, MarkCase{"SetToOne", std::string("1"), "1 1 1"},
                      MarkCase{"SetToZero", std::string("0"), "0 0 0"}, MarkCase{"SetEmpty", std::string(), "0 0 0"},
                      MarkCase{"SetToOther", std::string("yes"), "0 0 0"}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

TEST(RecordedStart, NoArgumentsAreNone)
{
    TempDirectory dir;
    // The environment is entirely empty here, without even PATH, and no argument line may follow
    // the directory.
    EXPECT_EQ(runProbe({}, dir.path(), {}), "restarted 0 0 0\nvariable unset\ndirectory " + dir.path() + "\n");
}

}  // namespace

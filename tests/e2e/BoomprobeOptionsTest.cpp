// Boomprobe's own options as a real process: --help and --version answer on
// standard output and end with status 0, without a display when nothing else
// is on the command line; an unknown option ends it with status 1.

#include "ProgramIdentity.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using testing_support::TempDirectory;

struct Finished {
    int status = -1;
    std::string output;
    std::string errors;
};

std::string fileText(const std::string& file)
{
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs Boomprobe with the arguments and the Qt platform, and waits for it.
// Its standard output goes to a file of the run's own, or to outputFile.
Finished runBoomprobe(const std::vector<std::string>& arguments, const char* platform, const char* outputFile = nullptr)
{
    TempDirectory dir;
    const std::string out = outputFile ? outputFile : dir.file("out");
    const std::string err = dir.file("err");
    std::vector<std::string> argv{BOOMPROBE_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& argument : argv)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("QT_QPA_PLATFORM", platform, 1);
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (outFd < 0 || errFd < 0 || ::dup2(outFd, STDOUT_FILENO) < 0 || ::dup2(errFd, STDERR_FILENO) < 0)
            ::_exit(127);
        ::execve(BOOMPROBE_PATH, pointers.data(), environ);
        ::_exit(127);
    }
    Finished finished;
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        finished.status = WEXITSTATUS(status);
    // A device such as /dev/full reads as endless zeros: only a file of the run's own is read back.
    if (!outputFile)
        finished.output = fileText(out);
    finished.errors = fileText(err);
    return finished;
}

struct OptionCase {
    const char* name;
    std::vector<std::string> arguments;
    // Qt would end on "no-such-platform": such a case is answered before Qt starts.
    const char* platform;
    int status;
    std::string outputStart;
    std::string errorPart;

    friend void PrintTo(const OptionCase& c, std::ostream* out) { *out << c.name; }
};

class BoomprobeOption : public ::testing::TestWithParam<OptionCase> {};

TEST_P(BoomprobeOption, AnswersAndEnds)
{
    const OptionCase& c = GetParam();
    const Finished finished = runBoomprobe(c.arguments, c.platform);
    EXPECT_EQ(finished.status, c.status) << finished.errors;
    EXPECT_EQ(finished.output.substr(0, c.outputStart.size()), c.outputStart);
    EXPECT_NE(finished.errors.find(c.errorPart), std::string::npos) << finished.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Options, BoomprobeOption,
    ::testing::Values(
        OptionCase{"Version", {"--version"}, "no-such-platform", 0, "Boomprobe " BOOMERUN_VERSION "\n", ""},
        OptionCase{"ShortVersion", {"-v"}, "no-such-platform", 0, "Boomprobe " BOOMERUN_VERSION "\n", ""},
        OptionCase{"Help", {"--help"}, "no-such-platform", 0, "Usage: Boomprobe [options]\n", ""},
        OptionCase{"ShortHelp", {"-h"}, "no-such-platform", 0, "Usage: Boomprobe [options]\n", ""},
        OptionCase{"HelpWithQtOptions", {"--help-all"}, "no-such-platform", 0, "Usage: Boomprobe [options]\n", ""},
        // Qt's own options are taken by Qt first; the answer follows.
        OptionCase{"VersionAfterQtOption", {"-platform", "offscreen", "--version"}, "no-such-platform", 0,
                   "Boomprobe " BOOMERUN_VERSION "\n", ""},
        OptionCase{"UnknownOption", {"--no-such-option"}, "offscreen", 1, "", "Unknown option 'no-such-option'"}),
    [](const auto& info) { return std::string(info.param.name); });

// An answer that cannot be written is no answer: the status says so, and one
// line on standard error says why.
struct UnwrittenCase {
    const char* name;
    std::vector<std::string> arguments;

    friend void PrintTo(const UnwrittenCase& c, std::ostream* out) { *out << c.name; }
};

class BoomprobeOptionUnwritten : public ::testing::TestWithParam<UnwrittenCase> {};

TEST_P(BoomprobeOptionUnwritten, EndsWithStatusOne)
{
    const Finished finished = runBoomprobe(GetParam().arguments, "no-such-platform", "/dev/full");
    EXPECT_EQ(finished.status, 1);
    // Once Qt has started (a platform named first), it may have said something of its own before.
    EXPECT_TRUE(finished.errors.ends_with("Boomprobe: could not write to standard output: No space left on device\n"))
        << finished.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Options, BoomprobeOptionUnwritten,
    ::testing::Values(UnwrittenCase{"Help", {"--help"}}, UnwrittenCase{"HelpWithQtOptions", {"--help-all"}},
                      UnwrittenCase{"Version", {"--version"}},
                      UnwrittenCase{"VersionAfterQtOption", {"-platform", "offscreen", "--version"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

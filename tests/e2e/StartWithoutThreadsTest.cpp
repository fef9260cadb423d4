// Both programs started on a display of the test's own where no thread can
// be started, as `ulimit -u` set too low for an ordinary user leaves it:
// Qt's own threads (the display's event reader, the session bus's) cannot be
// made. Each must end within seconds, with status 1 and one line on standard
// error saying why, never wait for ever.

#include "LimitedProcess.h"
#include "PrivateDisplay.h"
#include "TempDirectory.h"
#include "TimingSlack.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Root is not held to the limit on processes: the program runs as this
// ordinary user when the test runs as root.
constexpr uid_t ordinaryUser = 65534;

struct Program {
    const char* name;
    std::vector<std::string> arguments;

    friend void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }
};

// The lines the program wrote of its own, beginning with its name.
std::vector<std::string> ownLines(const std::string& errorFile, const std::string& program)
{
    std::ifstream in(errorFile);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(program + ": ", 0) == 0)
            lines.push_back(line);
    return lines;
}

class WithoutThreads : public ::testing::TestWithParam<Program> {};

TEST_P(WithoutThreads, EndsWithOneLineAndStatusOne)
{
    const Program& program = GetParam();
    const testing_support::TempDirectory dir;
    const testing_support::PrivateDisplay display(dir.path());
    ASSERT_TRUE(display.started()) << "Xvfb did not start";
    const std::string errorFile = dir.file("errors");

    testing_support::LimitedStart start;
    start.arguments = program.arguments;
    start.environment = {{"DISPLAY", display.display()},
                         {"DBUS_SESSION_BUS_ADDRESS", display.sessionBusAddress()},
                         {"QT_QPA_PLATFORM", "xcb"},
                         {"WAYLAND_DISPLAY", std::nullopt},
                         {"AT_SPI_BUS_ADDRESS", std::nullopt}};
    start.errorFile = errorFile;
    start.userInsteadOfRoot = ordinaryUser;
    // The process itself is the one process allowed: no thread more.
    testing_support::LimitedProcess process(start, {RLIMIT_NPROC, 1});
    ASSERT_TRUE(process.started());

    ASSERT_TRUE(process.waitForEnd(10s * testing_support::timingSlack())) << "still waiting";
    ASSERT_TRUE(WIFEXITED(process.status())) << "ended by signal " << WTERMSIG(process.status());
    EXPECT_EQ(WEXITSTATUS(process.status()), 1);
    const std::vector<std::string> lines = ownLines(errorFile, program.name);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front().rfind(std::string(program.name) + ": could not start a thread", 0), 0u) << lines.front();
}

INSTANTIATE_TEST_SUITE_P(E2E, WithoutThreads,
                         ::testing::Values(Program{"Boomerun", {BOOMERUN_PATH, "/bin/true"}},
                                           Program{"Boomprobe", {BOOMPROBE_PATH}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

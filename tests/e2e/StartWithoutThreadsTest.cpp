// Both programs started on a display of the test's own where no thread can
// be started, as `ulimit -u` set too low for an ordinary user leaves it:
// Qt's own threads (the display's event reader, the session bus's) cannot be
// made. Each must end within seconds, with status 1 and one line on standard
// error saying why, never wait for ever.

#include "PrivateDisplay.h"
#include "TempDirectory.h"
#include "TimingSlack.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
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

// A program started under the limit, stopped and reaped by its id when it
// goes out of scope if it has not ended.
class LimitedProcess {
public:
    LimitedProcess(const std::vector<std::string>& arguments, const testing_support::PrivateDisplay& display,
                   const std::string& errorFile)
    {
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setenv("DISPLAY", display.display().c_str(), 1);
            ::setenv("DBUS_SESSION_BUS_ADDRESS", display.sessionBusAddress().c_str(), 1);
            ::setenv("QT_QPA_PLATFORM", "xcb", 1);
            ::unsetenv("WAYLAND_DISPLAY");
            ::unsetenv("AT_SPI_BUS_ADDRESS");
            const int errors = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (errors < 0 || ::dup2(errors, STDERR_FILENO) < 0)
                ::_exit(127);
            if (::geteuid() == 0 && (::setgid(ordinaryUser) != 0 || ::setuid(ordinaryUser) != 0))
                ::_exit(127);
            // The process itself is the one process allowed: no thread more.
            const rlimit onlyItself{1, 1};
            if (::setrlimit(RLIMIT_NPROC, &onlyItself) != 0)
                ::_exit(127);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        if (pid_ > 0)
            pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    }
    ~LimitedProcess()
    {
        if (!ended_ && pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (pidfd_ >= 0)
            ::close(pidfd_);
    }
    LimitedProcess(const LimitedProcess&) = delete;
    LimitedProcess& operator=(const LimitedProcess&) = delete;

    bool started() const { return pid_ > 0 && pidfd_ >= 0; }

    // Waits up to the time for the process to end; returns whether it did,
    // with its wait status in status().
    bool waitForEnd(std::chrono::milliseconds time)
    {
        pollfd ended{pidfd_, POLLIN, 0};
        if (::poll(&ended, 1, static_cast<int>(time.count())) != 1)
            return false;
        ended_ = ::waitpid(pid_, &status_, 0) == pid_;
        return ended_;
    }
    int status() const { return status_; }

private:
    pid_t pid_ = -1;
    int pidfd_ = -1;
    int status_ = 0;
    bool ended_ = false;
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

    LimitedProcess process(program.arguments, display, errorFile);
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

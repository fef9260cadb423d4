// Both programs start under a tight limit on their address space, as a
// minimal Qt window does: `ulimit -v 95000`. Whatever they cannot have there
// they do without; they never end by a signal.

#include "TimingSlack.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The limit in KiB, as `ulimit -v` takes it.
constexpr rlim_t addressLimitKiB = 95000;

struct Program {
    const char* name;
    std::vector<std::string> arguments;
    // Whether it ends by itself: Boomerun after starting the program its call
    // line names; Boomprobe waits for its user.
    bool endsByItself;
};

void PrintTo(const Program& program, std::ostream* out)
{
    *out << program.name;
}

// A started program that is stopped and reaped when it goes out of scope.
class LimitedProcess {
public:
    explicit LimitedProcess(const std::vector<std::string>& arguments)
    {
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            const rlimit limit{addressLimitKiB * 1024, addressLimitKiB * 1024};
            ::setrlimit(RLIMIT_AS, &limit);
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
    void terminate() const { ::kill(pid_, SIGTERM); }
    int status() const { return status_; }

private:
    pid_t pid_ = -1;
    int pidfd_ = -1;
    int status_ = 0;
    bool ended_ = false;
};

class UnderAddressLimit : public ::testing::TestWithParam<Program> {};

TEST_P(UnderAddressLimit, StartsAndNeverEndsByASignal)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any such limit allows";
#endif
    const Program& program = GetParam();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    LimitedProcess process(program.arguments);
    ASSERT_TRUE(process.started());
    const auto slack = testing_support::timingSlack();
    if (program.endsByItself) {
        ASSERT_TRUE(process.waitForEnd(20s * slack)) << "still running";
        ASSERT_FALSE(WIFSIGNALED(process.status())) << "ended by signal " << WTERMSIG(process.status());
        EXPECT_EQ(WEXITSTATUS(process.status()), 0);
        return;
    }
    // Started, it waits for its user: still there after the start, then
    // ended only by the signal sent here.
    ASSERT_FALSE(process.waitForEnd(3s * slack)) << "ended with status " << process.status();
    process.terminate();
    ASSERT_TRUE(process.waitForEnd(10s * slack));
    ASSERT_TRUE(WIFSIGNALED(process.status()));
    EXPECT_EQ(WTERMSIG(process.status()), SIGTERM);
}

INSTANTIATE_TEST_SUITE_P(E2E, UnderAddressLimit,
                         ::testing::Values(Program{"Boomerun", {BOOMERUN_PATH, "/bin/true"}, true},
                                           Program{"Boomprobe", {BOOMPROBE_PATH}, false}));

}  // namespace

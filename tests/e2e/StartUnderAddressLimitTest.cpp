// Both programs start under a tight limit on their address space, as a
// minimal Qt window does: `ulimit -v 95000`. Whatever they cannot have there
// they do without; they never end by a signal.

#include "LimitedProcess.h"
#include "TimingSlack.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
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

class UnderAddressLimit : public ::testing::TestWithParam<Program> {};

TEST_P(UnderAddressLimit, StartsAndNeverEndsByASignal)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any such limit allows";
#endif
    const Program& program = GetParam();
    testing_support::LimitedStart start;
    start.arguments = program.arguments;
    start.environment = {{"QT_QPA_PLATFORM", "offscreen"}};
    testing_support::LimitedProcess process(start, {RLIMIT_AS, addressLimitKiB * 1024});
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

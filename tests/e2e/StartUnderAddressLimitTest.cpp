// Both programs start under a tight limit on their address space, as a
// minimal Qt window does: `ulimit -v 95000`. Whatever they cannot have there
// they do without; they never end by a signal. A little lower, on X11, the
// display's set-up itself runs short, and Boomerun must still end, never hang.

#include "LimitedProcess.h"
#include "PrivateDisplay.h"
#include "TempDirectory.h"
#include "TimingSlack.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <iterator>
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

// Where the display's set-up on X11 runs out of memory, at random places from
// run to run: a reply libxcb waits for and never gets, a std::bad_alloc thrown
// through Qt's libraries, or a library's own fatal error (GLib's, Xlib's),
// which ends the program with that library's line. Each run must end within
// the start's bound, and never by an uncaught exception.
TEST(UnderAddressLimitOnX11, BoomerunEndsWithinItsBoundNeverByAnUncaughtException)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any such limit allows";
#endif
    constexpr rlim_t displaySetUpRunsShortKiB = 92000;
    constexpr auto stalledBound = 10s;
    const testing_support::TempDirectory dir;
    const testing_support::PrivateDisplay display(dir.path());
    ASSERT_TRUE(display.started()) << "Xvfb did not start";
    for (int run = 1; run <= 4; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const std::string errorFile = dir.file("errors" + std::to_string(run));
        testing_support::LimitedStart start;
        start.arguments = {BOOMERUN_PATH, "/bin/true"};
        start.environment = {{"DISPLAY", display.display()},
                             {"DBUS_SESSION_BUS_ADDRESS", display.sessionBusAddress()},
                             {"QT_QPA_PLATFORM", "xcb"},
                             {"WAYLAND_DISPLAY", std::nullopt}};
        start.errorFile = errorFile;
        testing_support::LimitedProcess process(start, {RLIMIT_AS, displaySetUpRunsShortKiB * 1024});
        ASSERT_TRUE(process.started());
        ASSERT_TRUE(process.waitForEnd(stalledBound + 10s * testing_support::timingSlack())) << "still waiting";
        std::ifstream in(errorFile);
        const std::string errors{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(errors.find("terminate called"), std::string::npos) << errors;
        // A library's own end for want of memory (GLib's fatal error, Xlib's
        // assertion) comes by signal with that library's line; only
        // Boomerun's own ends are held to its one line.
        if (!WIFSIGNALED(process.status()) && WEXITSTATUS(process.status()) != 0) {
            EXPECT_EQ(WEXITSTATUS(process.status()), 1);
            // Qt's own warnings may come first; Boomerun writes one line.
            std::size_t ownLines = errors.rfind("Boomerun: ", 0) == 0 ? 1 : 0;
            for (std::size_t at = errors.find("\nBoomerun: "); at != std::string::npos; at = errors.find("\nBoomerun: ", at + 1))
                ++ownLines;
            EXPECT_EQ(ownLines, 1u) << errors;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(E2E, UnderAddressLimit,
                         ::testing::Values(Program{"Boomerun", {BOOMERUN_PATH, "/bin/true"}, true},
                                           Program{"Boomprobe", {BOOMPROBE_PATH}, false}));

}  // namespace

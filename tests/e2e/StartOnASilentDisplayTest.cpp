// Both programs started on a display that takes the connection and never
// answers: the start then waits deep in the display library, where Qt gives
// no message, as it does when libxcb loses a reply under a tight address-space
// limit. Each must give up once its start has waited its bound without
// progress, with status 1 and one line on standard error, never wait for ever
// while its caller believes it started.

#include "LimitedProcess.h"
#include "TempDirectory.h"
#include "TimingSlack.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The bound the programs wait without progress before they give up.
constexpr auto stalledBound = 10s;

// An X display on the loopback (port 6000 + its number) that accepts every
// connection into its backlog and never reads or writes a byte.
class SilentDisplay {
public:
    SilentDisplay()
    {
        for (int number = 150; number < 250 && display_.empty(); ++number) {
            socket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(6000 + number));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && listen(socket_, 8) == 0)
                display_ = "127.0.0.1:" + std::to_string(number);
            else
                close(socket_);
        }
    }
    ~SilentDisplay()
    {
        if (!display_.empty())
            close(socket_);
    }
    SilentDisplay(const SilentDisplay&) = delete;
    SilentDisplay& operator=(const SilentDisplay&) = delete;

    // Empty when no port was free.
    const std::string& display() const { return display_; }

private:
    int socket_ = -1;
    std::string display_;
};

struct Program {
    const char* name;
    std::vector<std::string> arguments;

    friend void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }
};

class OnASilentDisplay : public ::testing::TestWithParam<Program> {};

TEST_P(OnASilentDisplay, GivesUpAfterItsBoundWithOneLineAndStatusOne)
{
    const Program& program = GetParam();
    const testing_support::TempDirectory dir;
    const SilentDisplay display;
    ASSERT_FALSE(display.display().empty()) << "no display port was free";
    const std::string errorFile = dir.file("errors");

    testing_support::LimitedStart start;
    start.arguments = program.arguments;
    start.environment = {{"DISPLAY", display.display()},
                         {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir.file("no-bus")},
                         {"QT_QPA_PLATFORM", "xcb"},
                         {"WAYLAND_DISPLAY", std::nullopt},
                         {"AT_SPI_BUS_ADDRESS", std::nullopt}};
    start.errorFile = errorFile;
    const auto started = std::chrono::steady_clock::now();
    // No core file from a program that does end by a signal.
    testing_support::LimitedProcess process(start, {RLIMIT_CORE, 0});
    ASSERT_TRUE(process.started());

    ASSERT_TRUE(process.waitForEnd(stalledBound + 10s * testing_support::timingSlack())) << "still waiting";
    EXPECT_GE(std::chrono::steady_clock::now() - started, stalledBound);
    ASSERT_TRUE(WIFEXITED(process.status())) << "ended by signal " << WTERMSIG(process.status());
    EXPECT_EQ(WEXITSTATUS(process.status()), 1);
    std::ifstream in(errorFile);
    const std::string errors{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(errors.rfind(std::string(program.name) + ": the window could not be shown: the start waited 10 s", 0), 0u)
        << errors;
    EXPECT_NE(errors.find("DISPLAY=" + display.display()), std::string::npos) << errors;
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
}

INSTANTIATE_TEST_SUITE_P(E2E, OnASilentDisplay,
                         ::testing::Values(Program{"Boomerun", {BOOMERUN_PATH, "/bin/true"}},
                                           Program{"Boomprobe", {BOOMPROBE_PATH}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

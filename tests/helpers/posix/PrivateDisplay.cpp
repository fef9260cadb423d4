/*
 * Starts Xvfb on a display number that the server picks itself, and learns that number through a
 * pipe. The constructor blocks until the number's closing newline arrives, and sets display_ only
 * then, so a failed start leaves it unset. The destructor ends the server and collects it.
 */
#include "PrivateDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace testing_support {

namespace {

// How long the server may take to accept clients on a busy machine.
constexpr int startLimitMs = 40'000;

}  // namespace

PrivateDisplay::PrivateDisplay(const std::string& folder)
    : sessionBusAddress_("unix:path=" + folder + "/no-session-bus")
{
    int numberPipe[2];
    if (::pipe2(numberPipe, O_CLOEXEC) != 0)
        return;
    server_ = ::fork();
    if (server_ == 0) {
        // The server writes the display's number on this descriptor once it accepts clients.
        const int numberFd = ::dup(numberPipe[1]);
        const int devNull = ::open("/dev/null", O_RDWR);
        if (numberFd < 0 || devNull < 0 || ::dup2(devNull, STDOUT_FILENO) < 0 || ::dup2(devNull, STDERR_FILENO) < 0)
            ::_exit(127);
        // Unlike the two pipe ends, the duplicate has no close-on-exec flag, so it stays open in
        // the server.
        const std::string fd = std::to_string(numberFd);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-screen", "0", "640x480x24", "-nolisten",
                 "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(numberPipe[1]);
    std::string number;
    pollfd readable{numberPipe[0], POLLIN, 0};
    char c = 0;
    // The parent has closed its own write end, so a server that exits early gives end-of-file here
    // instead of using up the time limit.
    while (server_ > 0 && ::poll(&readable, 1, startLimitMs) == 1 && ::read(numberPipe[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(numberPipe[0]);
    // Digits without a newline may be cut short and are dropped; "99" and a newline give ":99".
    if (!number.empty() && c == '\n')
        display_ = ":" + number;
}

PrivateDisplay::~PrivateDisplay()
{
    if (server_ > 0) {
        ::kill(server_, SIGTERM);
        ::waitpid(server_, nullptr, 0);
    }
}

}  // namespace testing_support

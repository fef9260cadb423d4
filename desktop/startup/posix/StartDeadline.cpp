#include "desktop/startup/posix/StartDeadline.h"

#include "desktop/startup/StartStall.h"

#include <QApplication>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <optional>

#include <signal.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

namespace desktop {

namespace {

using namespace std::chrono_literals;

// What the signal handler reads: set before the timer runs.
std::string line;
std::optional<StartStall> stall;
std::atomic<bool> armed = false;

std::chrono::nanoseconds processorTime() noexcept
{
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return std::chrono::seconds{used.tv_sec} + std::chrono::nanoseconds{used.tv_nsec};
}

void onSecond(int)
{
    if (!armed)
        return;
    const int savedErrno = errno;
    if (stall->hasHungAfterASecond(processorTime())) {
        const ssize_t written = write(STDERR_FILENO, line.data(), line.size());
        static_cast<void>(written);
        _exit(1);
    }
    errno = savedErrno;
}

void setTimer(std::chrono::seconds interval)
{
    const timeval every{static_cast<time_t>(interval.count()), 0};
    const itimerval timer{every, every};
    setitimer(ITIMER_REAL, &timer, nullptr);
}

void disarm()
{
    setTimer(0s);
    // The handler stays: a signal already on its way finds it disarmed,
    // where the default action would end the program.
    armed = false;
}

}  // namespace

StartDeadline::StartDeadline(const std::string& stalledLine)
{
    line = stalledLine;
    stall.emplace(stalledBound, processorTime());
    struct sigaction action {};
    action.sa_handler = onSecond;
    sigemptyset(&action.sa_mask);
    // Calls the handler interrupts go on as if it had not run.
    action.sa_flags = SA_RESTART;
    sigaction(SIGALRM, &action, nullptr);
    armed = true;
    setTimer(1s);
}

StartDeadline::~StartDeadline()
{
    disarm();
}

void StartDeadline::endWithTheStartOf(QApplication& application)
{
    setParent(&application);
    QTimer::singleShot(0, this, &QObject::deleteLater);
}

}  // namespace desktop

#include "common/process/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <utility>

namespace common {

ChildProcess::ChildProcess(long long pid, std::intptr_t waitHandle) : pid_(pid), waitHandle_(waitHandle) {}

ChildProcess::~ChildProcess() { release(); }

void ChildProcess::release()
{
    if (waitHandle_ >= 0)
        ::close(static_cast<int>(waitHandle_));
    waitHandle_ = -1;
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), waitHandle_(std::exchange(other.waitHandle_, -1)), end_(other.end_)
{
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept
{
    if (this != &other) {
        release();
        pid_ = other.pid_;
        waitHandle_ = std::exchange(other.waitHandle_, -1);
        end_ = other.end_;
    }
    return *this;
}

std::optional<ProgramEnd> ChildProcess::end()
{
    if (end_ || waitHandle_ < 0)
        return end_;
    siginfo_t info {};
    if (::waitid(P_PIDFD, static_cast<id_t>(waitHandle_), &info, WEXITED | WNOHANG) != 0 || info.si_pid == 0)
        return std::nullopt;
    ProgramEnd ended;
    if (info.si_code == CLD_EXITED)
        ended.status = info.si_status;
    else
        ended.signal = info.si_status;
    end_ = ended;
    return end_;
}

}  // namespace common

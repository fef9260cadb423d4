#include "common/process/OldInstance.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace common {

std::string processStartMark(long long pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The name in field 2 may hold spaces and parentheses: count from its end.
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos)
        return {};
    std::istringstream fields(text.substr(nameEnd + 1));
    std::string field;
    // Fields 3 to 22.
    for (int number = 3; number <= 22; ++number) {
        if (!(fields >> field))
            return {};
    }
    return field;
}

OldInstance::OldInstance(long long pid, const std::string& startMark)
{
    if (pid <= 0 || pid > 0x7fffffff)
        return;
    const long descriptor = ::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0);
    if (descriptor < 0)
        return;
    waitHandle_ = descriptor;
    // Read after the pidfd is held: a match means the pidfd is that process.
    if (processStartMark(pid) != startMark)
        release();
}

OldInstance::~OldInstance() { release(); }

void OldInstance::release()
{
    if (waitHandle_ >= 0)
        ::close(static_cast<int>(waitHandle_));
    waitHandle_ = -1;
}

bool OldInstance::hasEnded()
{
    if (waitHandle_ < 0)
        return true;
    pollfd watched {static_cast<int>(waitHandle_), POLLIN, 0};
    if (::poll(&watched, 1, 0) == 1 && (watched.revents & (POLLIN | POLLHUP | POLLERR)) != 0)
        release();
    return waitHandle_ < 0;
}

}  // namespace common

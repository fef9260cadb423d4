#include "common/process/ChildProcess.h"

#include <windows.h>

#include <utility>

namespace common {

namespace {

HANDLE handleOf(std::intptr_t waitHandle) { return reinterpret_cast<HANDLE>(waitHandle); }

}  // namespace

ChildProcess::ChildProcess(long long pid, std::intptr_t waitHandle) : pid_(pid), waitHandle_(waitHandle) {}

ChildProcess::~ChildProcess() { release(); }

void ChildProcess::release()
{
    if (waitHandle_ != -1 && waitHandle_ != 0)
        ::CloseHandle(handleOf(waitHandle_));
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
    if (end_ || waitHandle_ == -1)
        return end_;
    if (::WaitForSingleObject(handleOf(waitHandle_), 0) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    if (!::GetExitCodeProcess(handleOf(waitHandle_), &code))
        return std::nullopt;
    // Windows has no signals: every end is a status.
    end_ = ProgramEnd {static_cast<int>(code), std::nullopt};
    return end_;
}

}  // namespace common

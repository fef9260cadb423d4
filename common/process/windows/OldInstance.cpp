#include "common/process/OldInstance.h"

#include <windows.h>

namespace common {

namespace {

std::string creationTimeOf(HANDLE process)
{
    FILETIME creation {};
    FILETIME exit {};
    FILETIME kernel {};
    FILETIME user {};
    if (!::GetProcessTimes(process, &creation, &exit, &kernel, &user))
        return {};
    const unsigned long long ticks =
        (static_cast<unsigned long long>(creation.dwHighDateTime) << 32) | creation.dwLowDateTime;
    return std::to_string(ticks);
}

}  // namespace

std::string processStartMark(long long pid)
{
    if (pid <= 0 || pid > 0xffffffffLL)
        return {};
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr)
        return {};
    const std::string mark = creationTimeOf(process);
    ::CloseHandle(process);
    return mark;
}

OldInstance::OldInstance(long long pid, const std::string& startMark)
{
    if (pid <= 0 || pid > 0xffffffffLL)
        return;
    HANDLE process = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr)
        return;
    waitHandle_ = reinterpret_cast<std::intptr_t>(process);
    // The handle holds the process: a matching creation time means it is the one.
    if (creationTimeOf(process) != startMark)
        release();
}

OldInstance::~OldInstance() { release(); }

void OldInstance::release()
{
    if (waitHandle_ != -1)
        ::CloseHandle(reinterpret_cast<HANDLE>(waitHandle_));
    waitHandle_ = -1;
}

bool OldInstance::hasEnded()
{
    if (waitHandle_ == -1)
        return true;
    if (::WaitForSingleObject(reinterpret_cast<HANDLE>(waitHandle_), 0) == WAIT_OBJECT_0)
        release();
    return waitHandle_ == -1;
}

}  // namespace common

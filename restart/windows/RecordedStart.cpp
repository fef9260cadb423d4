#include "restart/RecordedStart.h"

#include "restart/handover/RestartedMark.h"

#include "common/paths/OwnPath.h"

#include <windows.h>
#include <shellapi.h>

#include <vector>

namespace boomerun {

namespace {

// The hand-over carries arguments and directories as UTF-8, whatever the
// system's code page, so that no character is lost on the way.
std::string utf8(const wchar_t* text, int length)
{
    if (length <= 0)
        return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string converted(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, length, &converted[0], size, nullptr, nullptr);
    return converted;
}

std::string currentDirectory()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length == 0)
            return {};
        if (length < buffer.size())
            return utf8(buffer.data(), static_cast<int>(length));
        buffer.resize(length);
    }
}

std::vector<std::string> argumentsAfterName()
{
    std::vector<std::string> arguments;
    int count = 0;
    LPWSTR* split = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (split == nullptr)
        return arguments;
    for (int index = 1; index < count; ++index)
        arguments.push_back(utf8(split[index], static_cast<int>(::wcslen(split[index]))));
    ::LocalFree(split);
    return arguments;
}

bool markedRestarted()
{
    char value[2] = {};
    return ::GetEnvironmentVariableA(common::restartedVariable, value, sizeof value) == 1 && value[0] == restartedValue[0];
}

RecordedStart recordNow()
{
    // Windows keeps a running program's file in place, so its own path is
    // the path it was started by.
    RecordedStart start;
    start.programPath = common::ownExecutablePath();
    start.arguments = argumentsAfterName();
    start.workingDirectory = currentDirectory();
    start.restarted = markedRestarted();
    return start;
}

}  // namespace

const RecordedStart& recordedStart()
{
    static const RecordedStart recorded = recordNow();
    return recorded;
}

namespace {

// Recorded as the program's globals are made, before main can change the
// directory or the environment.
[[maybe_unused]] const RecordedStart& recordedBeforeMain = recordedStart();

}  // namespace

}  // namespace boomerun

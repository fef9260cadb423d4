#include "common/process/Launch.h"

#include "common/process/WindowsCommandLine.h"

#include <windows.h>

#include <cwchar>
#include <optional>

namespace common {

namespace {

// Starts a program the way the desktop's own launch does: the whole text as
// its command line, shown normally, inheriting no handles, not waited for.
bool createProcess(const char* applicationName, std::string commandLine)
{
    if (commandLine.find('\0') != std::string::npos)
        commandLine.resize(commandLine.find('\0'));
    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process {};
    if (!::CreateProcessA(applicationName, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process))
        return false;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Sets a variable in this process's environment for the life of the object,
// so that a program started meanwhile inherits it; the earlier value (or its
// absence) comes back afterwards.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, const char* value) : name_(name)
    {
        char buffer[32768];
        const DWORD length = ::GetEnvironmentVariableA(name, buffer, sizeof buffer);
        if (length > 0 && length < sizeof buffer)
            earlier_ = std::string(buffer, length);
        ::SetEnvironmentVariableA(name, value);
    }
    ~EnvironmentOverride() { ::SetEnvironmentVariableA(name_, earlier_ ? earlier_->c_str() : nullptr); }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    const char* name_;
    std::optional<std::string> earlier_;
};

}  // namespace

std::optional<ChildProcess> startWatchedProgram(const ProgramStart& start)
{
    if (start.program.empty())
        return std::nullopt;
    std::optional<EnvironmentOverride> mark;
    if (start.markRestarted)
        mark.emplace(restartedVariable, "1");
    std::string commandLine = windowsCommandLine(start.program, start.arguments);
    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process {};
    if (!::CreateProcessA(start.program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          start.workingDirectory.empty() ? nullptr : start.workingDirectory.c_str(), &startup,
                          &process))
        return std::nullopt;
    ::CloseHandle(process.hThread);
    return ChildProcess(process.dwProcessId, reinterpret_cast<std::intptr_t>(process.hProcess));
}

bool launchCommandLine(const std::string& commandLine)
{
    return createProcess(nullptr, commandLine);
}

bool launchProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    if (program.empty())
        return false;
    std::string commandLine = quoted(program);
    for (const std::string& argument : arguments)
        commandLine.append(1, ' ').append(quoted(argument));
    // Naming the file apart from the text starts exactly that file.
    return createProcess(program.c_str(), commandLine);
}

bool launchProgramWithVariable(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& name, const std::string& value)
{
    if (program.empty())
        return false;
    // The started program's own block: this process's variables, wide so that
    // none is lost to the code page, less any of that name, and the one given.
    const auto wide = [](const std::string& text) {
        const int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
        std::wstring converted(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
        if (length > 0)
            ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), converted.data(), length);
        return converted;
    };
    const std::wstring prefix = wide(name) + L"=";
    std::wstring block;
    if (wchar_t* strings = ::GetEnvironmentStringsW()) {
        for (const wchar_t* variable = strings; *variable != L'\0'; variable += std::wcslen(variable) + 1) {
            if (::CompareStringOrdinal(variable, static_cast<int>(prefix.size()), prefix.c_str(),
                                       static_cast<int>(prefix.size()), TRUE) != CSTR_EQUAL)
                block.append(variable).push_back(L'\0');
        }
        ::FreeEnvironmentStringsW(strings);
    }
    block.append(prefix + wide(value)).push_back(L'\0');
    block.push_back(L'\0');

    std::string commandLine = quoted(program);
    for (const std::string& argument : arguments)
        commandLine.append(1, ' ').append(quoted(argument));
    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process {};
    if (!::CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                          block.data(), nullptr, &startup, &process))
        return false;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

}  // namespace common

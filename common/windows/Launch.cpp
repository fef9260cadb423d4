#include "common/Launch.h"

#include <windows.h>

namespace common {

namespace {

// Starts a program the way the desktop's own launch does: the whole text as
// its command line, shown normally, inheriting no handles, not waited for.
bool createProcess(const char* applicationName, std::string commandLine)
{
    // The call reads the text only up to the first NUL, so the cut makes that end explicit.
    if (commandLine.find('\0') != std::string::npos)
        commandLine.resize(commandLine.find('\0'));
    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process {};
    // With a null applicationName, Windows takes the program from the first token of the command
    // line and searches for it; a given name is used as the file itself.
    if (!::CreateProcessA(applicationName, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process))
        return false;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

bool launchCommandLine(const std::string& commandLine)
{
    return createProcess(nullptr, commandLine);
}

bool launchProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    if (program.empty())
        return false;
    // The program comes first because the started program expects its own name as the first token
    // of its command line.
    std::string commandLine = quoted(program);
    for (const std::string& argument : arguments)
        commandLine.append(1, ' ').append(quoted(argument));
    // Naming the file apart from the text starts exactly that file.
    return createProcess(program.c_str(), commandLine);
}

}  // namespace common

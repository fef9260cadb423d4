// A stand-in for "the program to call back", for Windows: it records how it
// was started in a file beside itself (its own path plus ".record"), one block
// per start: the clocks, its process id, current directory, the whole command
// line as the system hands it over, the tokens of that line and the parameters
// the programs read from it; the arguments as the C runtime read them, and
// the environment.

#include "common/process/CommandLine.h"
#include "common/paths/OwnPath.h"
#include "common/process/ProcessParameters.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

long long monotonicNanoseconds()
{
    LARGE_INTEGER counter {};
    LARGE_INTEGER frequency {};
    ::QueryPerformanceCounter(&counter);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<long long>(static_cast<double>(counter.QuadPart) * 1e9 / static_cast<double>(frequency.QuadPart));
}

long long realtimeNanoseconds()
{
    FILETIME now {};
    ::GetSystemTimePreciseAsFileTime(&now);
    const unsigned long long ticks = (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    constexpr unsigned long long unixEpochTicks = 116444736000000000ULL;  // 1970-01-01 in 100 ns ticks
    return static_cast<long long>((ticks - unixEpochTicks) * 100ULL);
}

std::string currentDirectory()
{
    std::vector<char> buffer(::GetCurrentDirectoryA(0, nullptr) + 1);
    const DWORD length = ::GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
    return std::string(buffer.data(), length);
}

void append(const std::string& file, const std::string& text)
{
    const HANDLE handle = ::CreateFileA(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    // One write per block keeps blocks from concurrent starts apart.
    ::WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    ::CloseHandle(handle);
}

}  // namespace

int main(int argc, char** argv)
{
    const long long monotonic = monotonicNanoseconds();
    const long long realtime = realtimeNanoseconds();
    const std::string commandLine = ::GetCommandLineA();

    std::string block = "start\n";
    block += "monotonic_ns " + std::to_string(monotonic) + "\n";
    block += "realtime_ns " + std::to_string(realtime) + "\n";
    block += "pid " + std::to_string(::GetCurrentProcessId()) + "\n";
    block += "cwd " + escaped(currentDirectory()) + "\n";
    block += "cmdline " + escaped(commandLine) + "\n";
    for (const std::string& token : common::splitCommandLine(commandLine))
        block += "arg " + escaped(token) + "\n";
    for (const std::string& parameter : common::processParameters(argc, argv))
        block += "param " + escaped(parameter) + "\n";
    for (int index = 0; index < argc; ++index)
        block += "argv " + escaped(argv[index]) + "\n";
    if (char* variables = ::GetEnvironmentStringsA()) {
        for (const char* variable = variables; *variable != '\0'; variable += std::string(variable).size() + 1)
            block += "env " + escaped(variable) + "\n";
        ::FreeEnvironmentStringsA(variables);
    }
    block += "end\n";

    append(common::ownExecutablePath() + ".record", block);
    return 0;
}

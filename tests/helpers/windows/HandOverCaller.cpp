// A program that restarts itself the way the restart library does, for the
// end-to-end test under Windows: it writes a hand-over naming itself into
// this user's hand-over folder, starts Boomerun with the hand-over's path in
// Boomerun's environment alone, and ends after the given delay.
//
//   handover_caller <boomerun> <delay ms> <wait ms> <settle ms> <directory>
//                   <n> <n call-line values> <arguments...>
//
// The hand-over file's path goes to standard output.

#include "common/handover/HandOver.h"
#include "common/process/OldInstance.h"
#include "common/process/WindowsCommandLine.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Boomerun's environment: this program's own, with the hand-over's path.
std::string environmentWith(const std::string& variable)
{
    std::string block;
    if (char* variables = ::GetEnvironmentStringsA()) {
        for (const char* entry = variables; *entry != '\0'; entry += std::string(entry).size() + 1)
            block.append(entry).push_back('\0');
        ::FreeEnvironmentStringsA(variables);
    }
    block.append(variable).push_back('\0');
    block.push_back('\0');
    return block;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 7)
        return 2;
    const std::string boomerun = argv[1];
    const int callLineCount = std::atoi(argv[6]);
    if (callLineCount < 0 || 7 + callLineCount > argc)
        return 2;

    common::HandOver handOver;
    handOver.callerPid = ::GetCurrentProcessId();
    handOver.callerStart = common::processStartMark(::GetCurrentProcessId());
    handOver.waitMilliseconds = std::atoll(argv[3]);
    handOver.settleMilliseconds = std::atoll(argv[4]);
    handOver.workingDirectory = argv[5];
    for (int index = 7 + callLineCount; index < argc; ++index)
        handOver.arguments.emplace_back(argv[index]);

    const char* localAppData = std::getenv("LOCALAPPDATA");
    if (localAppData == nullptr)
        return 3;
    std::string folder = std::string(localAppData) + "\\Boomerun";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    folder += "\\handover";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    const std::string path = folder + "\\boomerun-handover-" + std::to_string(::GetCurrentProcessId());
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 3;
    const std::string bytes = common::encodeHandOver(handOver);
    DWORD written = 0;
    const bool whole = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                       written == bytes.size();
    ::CloseHandle(file);
    if (!whole)
        return 3;
    std::printf("%s\n", path.c_str());
    std::fflush(stdout);

    std::vector<std::string> callLine;
    for (int index = 7; index < 7 + callLineCount; ++index)
        callLine.emplace_back(argv[index]);
    std::string commandLine = common::windowsCommandLine(boomerun, callLine);
    std::string environment = environmentWith("BOOMERUN_HANDOVER=" + path);
    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    if (!::CreateProcessA(boomerun.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, environment.data(),
                          nullptr, &startup, &process))
        return 4;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);

    // The restarting program's own shutdown, which Boomerun must wait out.
    ::Sleep(static_cast<DWORD>(std::atol(argv[2])));
    return 0;
}

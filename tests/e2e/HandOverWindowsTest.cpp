// Boomerun on Windows started by a program that restarts itself with a
// hand-over and closes later than the pause: the program starts again only
// after the caller has ended, with the handed-over arguments, in the
// handed-over directory, told that it was restarted.

#include "StartRecord.h"
#include "TempDirectory.h"

#include "common/process/WindowsCommandLine.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing_support::awaitStartRecords;
using testing_support::recordFileOf;
using testing_support::TempDirectory;

// Starts the caller with one command line that holds its own settings and, behind them, the call
// it is to hand over, then waits for the caller to end. The program finally started is a recorder,
// and the checks read the record it leaves beside its installed copy. Elapsed time is the
// difference between a counter reading taken before the caller starts and the time in that record,
// so both must come from the same clock.
long long monotonicNanoseconds()
{
    LARGE_INTEGER counter {};
    LARGE_INTEGER frequency {};
    ::QueryPerformanceCounter(&counter);
    ::QueryPerformanceFrequency(&frequency);
    // Multiplying in floating point avoids overflow: at 10 MHz a 64-bit integer product with 1e9
    // would overflow after about 922 seconds of uptime.
    return static_cast<long long>(static_cast<double>(counter.QuadPart) * 1e9 / static_cast<double>(frequency.QuadPart));
}

TEST(HandOverWindows, TheProgramStartsAfterTheCallerEndsWithItsArgumentsAndDirectory)
{
    const TempDirectory dir;
    const std::string program = dir.installProgram(RECORDER_PATH, "app\\recorder.exe");
    const std::string workDirectory = dir.makeDirectory("work dir");
    // Each argument strains the quoting differently: a space, inner quotes, nothing at all, a
    // trailing backslash, and a backslash right before a quote.
    const std::vector<std::string> arguments {"two words", "say \"hi\"", "", "back\\slash\\", "a\\\"b"};

    std::vector<std::string> command {HANDOVER_CALLER_PATH, BOOMERUN_PATH, "3000", "60000", "500", workDirectory,
                                      "4", program, "Back soon", "1", "2"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::string commandLine =
        common::windowsCommandLine(command.front(), std::vector<std::string>(command.begin() + 1, command.end()));

    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION caller {};
    const long long callerStarted = monotonicNanoseconds();
    // CreateProcess wants a writable command line, hence the non-const string.
    ASSERT_TRUE(::CreateProcessA(HANDOVER_CALLER_PATH, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 nullptr, &startup, &caller));
    ::CloseHandle(caller.hThread);
    ASSERT_EQ(::WaitForSingleObject(caller.hProcess, 30000), WAIT_OBJECT_0);
    // Starting from 1 makes a failed status query fail the check below.
    DWORD callerStatus = 1;
    ::GetExitCodeProcess(caller.hProcess, &callerStatus);
    ::CloseHandle(caller.hProcess);
    ASSERT_EQ(callerStatus, 0u);

    // The caller's end does not mean the program has started yet, so the record is awaited.
    const auto records = awaitStartRecords(recordFileOf(program), 1, 30000);
    ASSERT_EQ(records.size(), 1u);
    const auto& record = records.front();
    // The extra one is the program's own name, skipped in the comparison below.
    ASSERT_EQ(record.runtimeArguments.size(), arguments.size() + 1) << record.commandLine;
    EXPECT_EQ(std::vector<std::string>(record.runtimeArguments.begin() + 1, record.runtimeArguments.end()), arguments)
        << record.commandLine;
    // Compares the directories themselves, so a different spelling of the same path passes.
    EXPECT_TRUE(std::filesystem::equivalent(record.currentDirectory, workDirectory)) << record.currentDirectory;
    EXPECT_GE(record.monotonicNs - callerStarted, 3'000'000'000LL) << "started before the caller ended";
    // Windows keeps the names' case as they were set.
    ASSERT_EQ(record.environment.count("BOOMERUN_RESTARTED"), 1u);
    EXPECT_EQ(record.environment.at("BOOMERUN_RESTARTED"), "1");
    EXPECT_EQ(record.environment.count("BOOMERUN_HANDOVER"), 0u);
    const std::string handOver = std::string(std::getenv("LOCALAPPDATA")) + "\\Boomerun\\handover\\boomerun-handover-" +
                                 std::to_string(caller.dwProcessId);
    EXPECT_FALSE(std::filesystem::exists(handOver)) << "the hand-over was left behind";
}

}  // namespace

#pragma once

#include <map>
#include <string>
#include <vector>

namespace testing_support {

// One start of the recorder helper, as it wrote it down.
struct StartRecord {
    long long monotonicNs = 0;
    long long realtimeNs = 0;
    long pid = 0;
    long parentPid = 0;
    long sessionId = 0;
    std::string currentDirectory;
    std::vector<std::string> arguments;       // as the program received them, its name first
    std::vector<std::string> parameters;      // parameters 1 and on, as the programs read them
    std::string commandLine;                  // the whole command line, where the system has one
    std::map<int, std::string> descriptors;  // descriptor -> what it refers to
    std::string blockedSignals;              // hexadecimal mask
    std::string ignoredSignals;              // hexadecimal mask
    long orphanedParentPid = 0;              // set when it waited to be orphaned
    std::map<std::string, std::string> environment;  // where the recorder writes it down
    std::string watchedState;                // the watched process's state letter, or "gone"
    bool complete = false;                   // the block was written to its end
};

// Every start recorded in the file, oldest first; none if the file is absent.
std::vector<StartRecord> readStartRecords(const std::string& recordFile);

// Waits until the file holds at least the given number of complete records and
// returns them; returns what is there after the time limit. For launches that
// hand back no process to wait for (the desktop launch on Windows).
std::vector<StartRecord> awaitStartRecords(const std::string& recordFile, std::size_t count,
                                           int timeLimitMs = 20000);

// Waits for the given number of programs that this process launched to have
// recorded their start, and returns the records. On POSIX systems they are this
// process's children and are waited for (and reaped); on Windows the launch
// hands back no process, so the record file is watched.
std::vector<StartRecord> awaitLaunchedRecorders(const std::string& recordFile, std::size_t count);

// The record file of the recorder installed at the given path.
std::string recordFileOf(const std::string& recorderPath);

// The signal numbers set in a hexadecimal mask as /proc shows it, leaving out
// 32 and 33, which the C library reserves and manages for itself.
std::vector<int> userSignalsIn(const std::string& mask);

}  // namespace testing_support

#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace common {

// What Boomerun waited for last before it started the program.
enum class RunWait {
    OldInstance,  // the old instance ended after the pause was counted
    Pause,        // the pause was the longer
    None,         // no start was reached
};

// How a run ended, as the run record names it.
enum class RunOutcome {
    Started,         // plain call line, the program was started
    Confirmed,       // with a hand-over, the program came up
    StoppedAtOnce,   // the started program ended at once with a failure
    DidNotClose,     // the old instance did not end in time
    Cancelled,
    CallLineRefused,
    StartFailed,
};

// One run of Boomerun, as one line of the run record.
struct RunRecord {
    std::chrono::system_clock::time_point began;
    // The call line's four values as they were received; missing ones empty.
    std::string program;
    std::string message;
    std::string visibility;
    std::string pause;
    bool handOver = false;
    long long waitedMilliseconds = 0;
    RunWait waitedFor = RunWait::None;
    RunOutcome outcome = RunOutcome::CallLineRefused;
    int status = 0;
    // How the started program ended within the settle time, if it did.
    std::optional<int> programStatus;
    std::optional<int> programSignal;
    // The started program's process id, when one was started.
    std::optional<long long> pid;
    friend bool operator==(const RunRecord&, const RunRecord&) = default;
};

// The words the record uses for a wait and an outcome.
const char* runWaitName(RunWait wait);
const char* runOutcomeName(RunOutcome outcome);

// The time as the record writes it: UTC to the millisecond, e.g.
// "2026-12-18T03:40:00.123Z".
std::string recordTime(std::chrono::system_clock::time_point time);

// The record's JSON line, keys in a fixed order, ending in a newline.
std::string runRecordLine(const RunRecord& record);

}  // namespace common

#pragma once

#include <cstdint>
#include <string>

namespace common {

// The program that asked for its restart, held in a form that cannot be
// mistaken for a later process given the same number: it is opened by its
// id and kept only when its start mark is the one handed over.
class OldInstance {
public:
    OldInstance(long long pid, const std::string& startMark);
    ~OldInstance();
    OldInstance(const OldInstance&) = delete;
    OldInstance& operator=(const OldInstance&) = delete;

    // Whether it has ended (or was gone, or was another process, when opened);
    // never waits.
    bool hasEnded();
    // What an event loop watches for its end (Linux: a pidfd; Windows: the
    // process handle); -1 once it has ended.
    std::intptr_t waitHandle() const { return waitHandle_; }

private:
    void release();

    std::intptr_t waitHandle_ = -1;
};

// A process's start mark: Linux the start time in clock ticks since boot
// (field 22 of /proc/<pid>/stat), Windows the creation time as a decimal
// FILETIME; nothing when there is no such process.
std::string processStartMark(long long pid);

}  // namespace common

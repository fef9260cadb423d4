#pragma once

#include <cstdint>
#include <optional>

namespace common {

// How a started program ended: with an exit status or by a signal.
struct ProgramEnd {
    std::optional<int> status;
    std::optional<int> signal;
    friend bool operator==(const ProgramEnd&, const ProgramEnd&) = default;
};

// A program this process started and watches until it ends. Linux: the
// child's pid and a pidfd, which becomes readable when the child ends;
// Windows: the process handle, signalled when it ends.
class ChildProcess {
public:
    ChildProcess(long long pid, std::intptr_t waitHandle);
    ~ChildProcess();
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    long long pid() const { return pid_; }
    // What an event loop watches for the end (a descriptor or a handle).
    std::intptr_t waitHandle() const { return waitHandle_; }
    // How the program ended, once it has; never waits. Collects the child, so
    // ask again only through the answer kept.
    std::optional<ProgramEnd> end();

private:
    void release();

    long long pid_ = 0;
    std::intptr_t waitHandle_ = -1;
    std::optional<ProgramEnd> end_;
};

}  // namespace common

#pragma once

#include <chrono>

namespace desktop {

// Tells a start that hangs from one that is only slow. Asked once a second
// with the processor time the process has used so far: a start that has used
// next to none for the whole bound waits on something that is not coming (a
// display that never answers, a reply lost when memory ran out), while one
// slowed down by a loaded machine, a debugger or a profiler keeps the
// processor busy and is let be. Plain arithmetic only: it is asked from a
// signal handler.
class StartStall final {
public:
    StartStall(std::chrono::seconds bound, std::chrono::nanoseconds processorTimeAtStart) noexcept;

    // One second more has passed; true once the start has hung.
    bool hasHungAfterASecond(std::chrono::nanoseconds processorTime) noexcept;

private:
    std::chrono::seconds bound_;
    std::chrono::nanoseconds lastProcessorTime_;
    std::chrono::seconds stalled_{0};
};

}  // namespace desktop

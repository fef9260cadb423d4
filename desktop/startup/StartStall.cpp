#include "desktop/startup/StartStall.h"

namespace desktop {

namespace {

// A process blocked in a wait uses none; a start that goes on, however slowly,
// uses far more than this each second.
constexpr std::chrono::milliseconds leastProgress{10};

}  // namespace

StartStall::StartStall(std::chrono::seconds bound, std::chrono::nanoseconds processorTimeAtStart) noexcept
    : bound_(bound), lastProcessorTime_(processorTimeAtStart)
{
}

bool StartStall::hasHungAfterASecond(std::chrono::nanoseconds processorTime) noexcept
{
    const bool progressed = processorTime - lastProcessorTime_ >= leastProgress;
    lastProcessorTime_ = processorTime;
    stalled_ = progressed ? std::chrono::seconds{0} : stalled_ + std::chrono::seconds{1};
    return stalled_ >= bound_;
}

}  // namespace desktop

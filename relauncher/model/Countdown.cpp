/*
 * Counts the ticks of the pause and answers when the window's visibility and the launch are due.
 */
#include "relauncher/model/Countdown.h"

namespace relauncher {

void Countdown::start(int pauseCount)
{
    pauseCount_ = pauseCount;
    ticks_ = 0;
    running_ = true;
}

void Countdown::stop() { running_ = false; }

Countdown::TickAnswer Countdown::tick(bool hideFlag)
{
    TickAnswer answer;
    if (!running_)
        return answer;
    ++ticks_;
    // Not exclusive with the launch below: a pause count of 2 answers both in one tick.
    if (ticks_ == visibilityTick)
        answer.windowVisible = !hideFlag;
    if (ticks_ >= pauseCount_) {
        running_ = false;
        answer.launch = true;
    }
    return answer;
}

}  // namespace relauncher

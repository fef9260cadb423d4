#include "restart/handover/LoopGuard.h"

#include "restart/handover/RunRecordLine.h"

#include <algorithm>

namespace boomerun {

namespace {

// What a new instance came of: a program that failed at once counts too, as
// it is what a crash that restarts itself looks like.
bool isRestart(const std::string& outcome)
{
    return outcome == "confirmed" || outcome == "started" || outcome == "stopped at once";
}

std::string durationText(long long milliseconds)
{
    return milliseconds % 1000 == 0 ? std::to_string(milliseconds / 1000) + " s"
                                    : std::to_string(milliseconds) + " ms";
}

}  // namespace

int recentRestarts(const std::vector<std::string>& recordTexts, std::string_view escapedProgram,
                   long long nowMilliseconds, long long windowMilliseconds)
{
    int count = 0;
    for (const std::string& text : recordTexts) {
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            const auto run = readRunRecordLine(std::string_view(text).substr(start, end - start));
            // A time after now is not taken: a clock set back would otherwise
            // hold the program off for as long.
            if (run && run->handOver && run->program == escapedProgram && isRestart(run->outcome)
                && run->timeMilliseconds >= nowMilliseconds - windowMilliseconds
                && run->timeMilliseconds <= nowMilliseconds)
                ++count;
            start = end + 1;
        }
    }
    return count;
}

std::optional<RestartResult> loopGuardRefusal(int restarts, int limit, long long windowMilliseconds)
{
    if (restarts < limit)
        return std::nullopt;
    return RestartResult{RestartStatus::restartLoop,
                         "This program was restarted " + std::to_string(restarts) + " times in the last "
                             + durationText(windowMilliseconds)
                             + "; restarting it again was refused to stop a restart loop."};
}

}  // namespace boomerun

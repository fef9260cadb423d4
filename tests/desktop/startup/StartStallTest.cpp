#include "desktop/startup/StartStall.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The second (counted from 1) at which the start is found hung, or 0 when it
// never is, given the processor time used in each second.
int hungAtSecond(std::chrono::seconds bound, const std::vector<std::chrono::milliseconds>& usedEachSecond)
{
    std::chrono::nanoseconds used = 3s;  // what the process had used before the start
    desktop::StartStall stall(bound, used);
    for (std::size_t second = 0; second < usedEachSecond.size(); ++second) {
        used += usedEachSecond[second];
        if (stall.hasHungAfterASecond(used))
            return static_cast<int>(second) + 1;
    }
    return 0;
}

TEST(StartStall, HungOnlyAfterTheWholeBoundWithoutProgress)
{
    const struct {
        const char* name;
        std::vector<std::chrono::milliseconds> usedEachSecond;
        int hungAtSecond;
    } cases[] = {
        {"blocked from the start", {0ms, 0ms, 0ms, 0ms, 0ms}, 3},
        {"blocked after some work", {400ms, 250ms, 0ms, 1ms, 0ms, 0ms}, 5},
        {"slow but busy, as under a profiler", {900ms, 950ms, 900ms, 990ms, 900ms, 910ms}, 0},
        {"progress just before the bound starts it again", {0ms, 0ms, 10ms, 0ms, 0ms}, 0},
        {"too little to count as progress", {0ms, 9ms, 9ms}, 3},
        {"short waits between bursts of work", {0ms, 0ms, 200ms, 0ms, 0ms, 50ms, 0ms}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hungAtSecond(3s, c.usedEachSecond), c.hungAtSecond) << c.name;
}

}  // namespace

/*
 * Feeds series of wheel turns to a WheelNotches counter and checks how many whole notches each
 * turn completes. One counter serves all the turns of a case, because what a turn leaves over
 * affects the next.
 */
#include "desktop/forms/WheelNotches.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

namespace {

// A wheel's turns, each with the whole notches it should complete.
struct TurnsCase {
    std::string_view name;
    std::vector<std::pair<int, int>> turnsAndNotches;
};

class WheelNotchesTurns : public ::testing::TestWithParam<TurnsCase> {};

TEST_P(WheelNotchesTurns, CompleteTheNotches)
{
    desktop::WheelNotches notches;
    int step = 0;
    for (const auto& [turn, expected] : GetParam().turnsAndNotches) {
        EXPECT_EQ(notches.add(turn), expected) << "turn " << step << " of " << turn;
        ++step;
    }
}

// In the third case 60 + 40 + 40 makes 140: one notch with 20 over. The turn of -100 then counts
// from 0, and -20 completes -120. Had the 20 been kept, the sum would be -100 and no notch. In the
// fourth, 250 leaves 10, and 110 fills it up to 120.
INSTANTIATE_TEST_SUITE_P(
    WheelNotches, WheelNotchesTurns,
    ::testing::Values(TurnsCase{"WholeNotchesEitherWay", {{120, 1}, {-360, -3}, {0, 0}}},
                      TurnsCase{"PartsAddUpToANotch", {{60, 0}, {40, 0}, {40, 1}}},
                      // 20 is left over; a turn the other way starts afresh.
                      TurnsCase{"ATurnTheOtherWayDropsTheRest", {{60, 0}, {40, 0}, {40, 1}, {-100, 0}, {-20, -1}}},
                      TurnsCase{"TheRestCountsTowardsTheNext", {{250, 2}, {110, 1}}},
                      TurnsCase{"FinePartsDownwards", {{-30, 0}, {-30, 0}, {-30, 0}, {-30, -1}}}),
    [](const ::testing::TestParamInfo<TurnsCase>& info) { return std::string(info.param.name); });

}  // namespace

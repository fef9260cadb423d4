#include "relauncher/model/Countdown.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using relauncher::Countdown;
using Answer = Countdown::TickAnswer;

// Ticks until the countdown asks for the launch (or gives up after a bound)
// and gives every answer in order.
std::vector<Answer> runToLaunch(Countdown& countdown, bool hideFlag)
{
    std::vector<Answer> answers;
    while (answers.size() < 100) {
        answers.push_back(countdown.tick(hideFlag));
        if (answers.back().launch)
            break;
    }
    return answers;
}

std::vector<Answer> expectedRun(int pauseCount, bool hideFlag)
{
    std::vector<Answer> answers(static_cast<std::size_t>(pauseCount));
    answers[1].windowVisible = !hideFlag;
    answers.back().launch = true;
    return answers;
}

class CountdownAtPause : public ::testing::TestWithParam<int> {};

TEST_P(CountdownAtPause, DecidesVisibilityAtTheSecondTickAndLaunchesAtTheCount)
{
    const int pauseCount = GetParam();
    for (const bool hideFlag : {false, true}) {
        SCOPED_TRACE(hideFlag ? "hidden" : "visible");
        Countdown countdown;
        countdown.start(pauseCount);
        EXPECT_TRUE(countdown.running());
        EXPECT_EQ(runToLaunch(countdown, hideFlag), expectedRun(pauseCount, hideFlag));
        EXPECT_FALSE(countdown.running());
        EXPECT_EQ(countdown.tick(hideFlag), Answer{}) << "no answer once the launch was asked for";
        EXPECT_EQ(countdown.ticks(), pauseCount);
    }
}

INSTANTIATE_TEST_SUITE_P(Pauses, CountdownAtPause, ::testing::Values(2, 4, 20));

TEST(Countdown, StoppedCountdownNeitherCountsNorAnswers)
{
    Countdown countdown;
    EXPECT_EQ(countdown.tick(false), Answer{});
    countdown.start(4);
    countdown.tick(false);
    countdown.stop();
    EXPECT_FALSE(countdown.running());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(countdown.tick(false), Answer{});
    EXPECT_EQ(countdown.ticks(), 1);
}

TEST(Countdown, RestartCountsTheWholePauseAgain)
{
    // Paused at tick 3 of 10, then resumed: the launch comes 10 ticks later,
    // and the visibility is decided again at the second of them.
    Countdown countdown;
    countdown.start(10);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(countdown.tick(true).launch);
    countdown.stop();
    countdown.start(10);
    EXPECT_EQ(countdown.ticks(), 0);
    EXPECT_EQ(runToLaunch(countdown, true), expectedRun(10, true));
}

TEST(Countdown, HideFlagIsReadAtTheSecondTick)
{
    // Forcing visibility before the second tick (Esc) keeps the window shown.
    Countdown countdown;
    countdown.start(4);
    EXPECT_EQ(countdown.tick(true), Answer{});
    EXPECT_EQ(countdown.tick(false).windowVisible, std::optional<bool>(true));
    EXPECT_EQ(countdown.tick(true).windowVisible, std::nullopt);
}

}  // namespace

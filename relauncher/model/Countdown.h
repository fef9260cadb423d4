#pragma once

#include <optional>

namespace relauncher {

// The pause before the launch, counted in ticks. The window delivers the ticks
// (one every 400 ms while the countdown runs) and performs what each tick
// answers: the visibility first, then the launch.
class Countdown {
public:
    // The tick at which the window shows or hides itself for the rest of the
    // pause; until then it stays visible whatever was asked.
    static constexpr int visibilityTick = 2;

    struct TickAnswer {
        // Set only at the visibility tick: whether the window is to be shown.
        std::optional<bool> windowVisible;
        // Set once the pause count is reached; the countdown has stopped.
        bool launch = false;

        friend bool operator==(const TickAnswer&, const TickAnswer&) = default;
    };

    // Starts (or restarts) the count from zero.
    void start(int pauseCount);
    void stop();
    bool running() const { return running_; }
    int ticks() const { return ticks_; }

    // One tick. A stopped countdown neither counts nor answers.
    TickAnswer tick(bool hideFlag);

private:
    int pauseCount_ = 0;
    int ticks_ = 0;
    bool running_ = false;
};

}  // namespace relauncher

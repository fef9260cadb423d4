#pragma once

namespace desktop {

// Counts whole wheel notches from the turns a wheel reports. A notch is 120
// units; finer wheels report parts of one, which add up until they make a
// whole notch.
class WheelNotches {
public:
    // Takes the next turn (positive: away from the user) and returns the whole
    // notches it completes, signed the same way.
    int add(int turn);

private:
    static constexpr int notch = 120;
    int pending_ = 0;
};

}  // namespace desktop

#include "desktop/forms/WheelNotches.h"

namespace desktop {

int WheelNotches::add(int turn)
{
    // A turn the other way drops what was left over from the last direction.
    if ((turn > 0 && pending_ < 0) || (turn < 0 && pending_ > 0))
        pending_ = 0;
    pending_ += turn;
    const int notches = pending_ / notch;
    pending_ -= notches * notch;
    return notches;
}

}  // namespace desktop

#pragma once

namespace test_caller {

struct PanelPosition {
    int left;
    int top;
};

// Where the main panel sits for a window of the given outer size: at 4,4 while
// the window is no wider than 628 pixels, otherwise centred. Only the width is
// tested, so a wide but low window gives a negative top.
PanelPosition mainPanelPosition(int outerWidth, int outerHeight);

}  // namespace test_caller

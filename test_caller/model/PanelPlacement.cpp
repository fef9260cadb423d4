#include "test_caller/model/PanelPlacement.h"

namespace test_caller {

namespace {

constexpr int widestNormalWindow = 628;
constexpr int centringWidth = 610;
constexpr int centringHeight = 425;

}  // namespace

PanelPosition mainPanelPosition(int outerWidth, int outerHeight)
{
    if (outerWidth <= widestNormalWindow)
        return {4, 4};
    // Integer division truncates toward zero, as the placement requires.
    return {(outerWidth - centringWidth) / 2, (outerHeight - centringHeight) / 2};
}

}  // namespace test_caller

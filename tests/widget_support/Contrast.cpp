/*
 * Undoes the sRGB encoding of each channel, weighs the results into one luminance and compares two
 * of those.
 */
#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace testing_support {

namespace {

// One sRGB channel, 0 to 255, as linear light.
double linear(int channel)
{
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

}  // namespace

double relativeLuminance(Rgb colour)
{
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

double contrastRatio(Rgb first, Rgb second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    // The 0.05 keeps the divisor above zero: black on black gives 0.05 / 0.05 = 1.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace testing_support

#pragma once

// How readable one colour is on another, by the relative luminance of the
// sRGB colours: (lighter + 0.05) / (darker + 0.05), from 1 (the same) to 21
// (black on white). Text wants at least 4.5.
namespace testing_support {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// 0 for black to 1 for white.
double relativeLuminance(Rgb colour);

// The same whichever colour is the text.
double contrastRatio(Rgb first, Rgb second);

constexpr double readableContrast = 4.5;

}  // namespace testing_support

/*
 * Checks the contrast and luminance functions against tables of fixed figures, one named test for
 * each row. The contrast rows run in both orders, and the luminance rows include each pure
 * channel, so a wrong weight shows by itself.
 */
#include "Contrast.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

using testing_support::Rgb;

struct ContrastCase {
    const char* what;
    Rgb first;
    Rgb second;
    double ratio;
};

class ContrastRatio : public testing::TestWithParam<ContrastCase> {};

TEST_P(ContrastRatio, MatchesTheKnownFigure)
{
    const ContrastCase& row = GetParam();
    EXPECT_NEAR(testing_support::contrastRatio(row.first, row.second), row.ratio, 0.01) << row.what;
    EXPECT_NEAR(testing_support::contrastRatio(row.second, row.first), row.ratio, 0.01) << row.what << ", swapped";
}

// Figures worked out apart from this code, from the definition of relative
// luminance.
INSTANTIATE_TEST_SUITE_P(
    Colours, ContrastRatio,
    testing::Values(ContrastCase{"black on white", {0, 0, 0}, {255, 255, 255}, 21.0},
                    ContrastCase{"a colour on itself", {128, 0, 0}, {128, 0, 0}, 1.0},
                    ContrastCase{"mid grey on white, the linear part's edge", {119, 119, 119}, {255, 255, 255}, 4.48},
                    ContrastCase{"navy on silver", {0, 0, 128}, {192, 192, 192}, 8.80},
                    ContrastCase{"maroon on silver", {128, 0, 0}, {192, 192, 192}, 6.02},
                    ContrastCase{"black on silver", {0, 0, 0}, {192, 192, 192}, 11.54},
                    ContrastCase{"white on teal", {255, 255, 255}, {0, 128, 128}, 4.77},
                    ContrastCase{"a dark channel below the linear threshold", {10, 10, 10}, {0, 0, 0}, 1.06}),
    [](const testing::TestParamInfo<ContrastCase>& info) {
        // Test names may hold only letters, digits and underscores, so "black on white" becomes
        // "black_on_white". Two rows must not end up with the same name.
        std::string name;
        for (const char* letter = info.param.what; *letter != '\0'; ++letter)
            name += std::isalnum(static_cast<unsigned char>(*letter)) ? *letter : '_';
        return name;
    });

struct LuminanceCase {
    Rgb colour;
    double luminance;
};

class Luminance : public testing::TestWithParam<LuminanceCase> {};

TEST_P(Luminance, WeighsTheChannelsByHowBrightTheyLook)
{
    // Tighter than the ratio test, because the weights have four decimals and the smallest is
    // 0.0722.
    EXPECT_NEAR(testing_support::relativeLuminance(GetParam().colour), GetParam().luminance, 0.0005);
}

INSTANTIATE_TEST_SUITE_P(Channels, Luminance,
                         testing::Values(LuminanceCase{{0, 0, 0}, 0.0}, LuminanceCase{{255, 255, 255}, 1.0},
                                         LuminanceCase{{255, 0, 0}, 0.2126}, LuminanceCase{{0, 255, 0}, 0.7152},
                                         LuminanceCase{{0, 0, 255}, 0.0722}),
                         [](const testing::TestParamInfo<LuminanceCase>& info) {
                             const testing_support::Rgb& colour = info.param.colour;
                             // Pure red becomes "rgb_255_0_0"; a colour listed twice would repeat
                             // a name, which the test library rejects.
                             return "rgb_" + std::to_string(colour.red) + "_" + std::to_string(colour.green) + "_"
                                    + std::to_string(colour.blue);
                         });

}  // namespace

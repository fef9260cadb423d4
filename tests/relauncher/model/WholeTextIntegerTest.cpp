/*
 * Checks the conversion of a whole text to a 32-bit signed integer, in decimal or in hexadecimal
 * after $, x or 0x. A text counts only if all of it is a number: leading spaces are allowed, while
 * trailing characters or a value out of range give no result. A single parameterised test runs
 * every case and compares the optional value.
 */
#include "relauncher/model/WholeTextInteger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace {

struct ConversionCase {
    const char* name;
    std::string text;
    // Empty when the text must be refused, which keeps a refusal apart from a real 0.
    std::optional<std::int32_t> value;

    // GoogleTest shows a parameter through this, so the cases with 65536 digits are described by
    // their short name.
    friend void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.name; }
};

class WholeTextInteger : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(WholeTextInteger, Converts)
{
    EXPECT_EQ(relauncher::wholeTextToInteger(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

constexpr std::int32_t minimum = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t maximum = std::numeric_limits<std::int32_t>::max();

// Decimal must lie between minimum and maximum, while hexadecimal may fill all 32 bits and is read
// as two's complement: $FFFFFFFF is -1, and negating $80000000 gives the same value again. The
// limit of eight hex digits counts from the first nonzero one, so $0000000000014 is 1 * 16 + 4 =
// 20 but $100000014 is refused. 4294967316 is 2^32 + 20, which would pass as 20 if the upper bits
// were simply cut off.
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeTextInteger,
    ::testing::Values(
        ConversionCase{"Decimal", "21", 21}, ConversionCase{"LeadingZero", "04", 4},
        ConversionCase{"Zero", "0", 0}, ConversionCase{"Plus", "+7", 7}, ConversionCase{"Minus", "-7", -7},
        ConversionCase{"LeadingSpaces", "   12", 12}, ConversionCase{"SpacesBeforeSign", "  -3", -3},
        ConversionCase{"Empty", "", std::nullopt}, ConversionCase{"OnlySpaces", "   ", std::nullopt},
        ConversionCase{"TabIsNotASpace", "\t12", std::nullopt},
        ConversionCase{"TrailingSpace", "12 ", std::nullopt},
        ConversionCase{"SpaceAfterSign", "- 3", std::nullopt}, ConversionCase{"TwoSigns", "+-3", std::nullopt},
        ConversionCase{"OnlySign", "-", std::nullopt}, ConversionCase{"Letters", "abc", std::nullopt},
        ConversionCase{"Exponent", "1e3", std::nullopt}, ConversionCase{"Fraction", "2.5", std::nullopt},
        ConversionCase{"NonAsciiDigit", "\xd9\xa3", std::nullopt},
        ConversionCase{"DollarHex", "$14", 20}, ConversionCase{"SmallX", "x14", 20},
        ConversionCase{"CapitalX", "X14", 20}, ConversionCase{"ZeroX", "0x14", 20},
        ConversionCase{"ZeroCapitalX", "0X1f", 31}, ConversionCase{"MixedCaseDigits", "$aBc", 0xabc},
        ConversionCase{"NegatedHex", "-$14", -20}, ConversionCase{"SignedHexAfterSpaces", "  +x14", 20},
        ConversionCase{"HexWithoutDigits", "$", std::nullopt}, ConversionCase{"ZeroXWithoutDigits", "0x", std::nullopt},
        ConversionCase{"HexSignAfterPrefix", "$-1", std::nullopt},
        ConversionCase{"HexBadDigit", "$1g", std::nullopt}, ConversionCase{"DoublePrefix", "0x$1", std::nullopt},
        ConversionCase{"HexAllOnesIsMinusOne", "$FFFFFFFF", -1},
        ConversionCase{"NegatedAllOnes", "-$FFFFFFFF", 1},
        ConversionCase{"HexHighBit", "$80000000", minimum},
        ConversionCase{"NegatedHighBit", "-$80000000", minimum},
        ConversionCase{"LeadingZerosAreNotSignificant", "$0000000000014", 20},
        ConversionCase{"NineSignificantHexDigits", "$100000014", std::nullopt},
        ConversionCase{"LargestDecimal", "2147483647", maximum},
        ConversionCase{"SmallestDecimal", "-2147483648", minimum},
        ConversionCase{"DecimalOverflow", "2147483648", std::nullopt},
        ConversionCase{"DecimalUnderflow", "-2147483649", std::nullopt},
        ConversionCase{"WrapsToSmallValueIfTruncated", "4294967316", std::nullopt},
        ConversionCase{"VeryLongNumber", std::string(65536, '9'), std::nullopt},
        ConversionCase{"VeryLongLeadingZeros", std::string(65536, '0') + "5", 5}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

}  // namespace

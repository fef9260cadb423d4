// The whole-text number conversion agrees with a plain reference written here
// from the rule: spaces, a sign, decimal or "$"/"x"/"X"/"0x"/"0X" hexadecimal,
// the signed 32-bit range for decimals and at most eight significant
// hexadecimal digits, read unsigned and taken as signed.

#include "relauncher/model/WholeTextInteger.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Gives -1 for a character that is no hexadecimal digit; the digit check in reference relies on
// that being negative.
int hexValue(char c)
{
    if (isDecimalDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Takes spaces, sign and prefix off in that order, so "  -$10" gives -16 while "$-10" is refused.
std::optional<std::int32_t> reference(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    bool hexadecimal = false;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hexadecimal = true;
        i += 2;
    } else if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hexadecimal = true;
        i += 1;
    }
    std::string_view digits = text.substr(i);
    // A bare sign or prefix, such as "-" or "0x", ends here.
    if (digits.empty())
        return std::nullopt;
    for (const char c : digits) {
        if (hexadecimal ? hexValue(c) < 0 : !isDecimalDigit(c))
            return std::nullopt;
    }
    // Only significant digits count towards the length limits below, so "$000000001" gives 1. One
    // digit is kept, so "000" gives 0.
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);

    if (hexadecimal) {
        if (digits.size() > 8)
            return std::nullopt;
        std::uint64_t value = 0;
        for (const char c : digits)
            value = value * 16 + static_cast<std::uint64_t>(hexValue(c));
        // Negation wraps within 32 bits: "$FFFFFFFF" gives -1 and "-$FFFFFFFF" gives 1. For "-$0"
        // the mask brings 2^32 back to 0.
        const std::uint64_t wrapped = (negative ? (std::uint64_t{1} << 32) - value : value) & 0xFFFFFFFFu;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(wrapped));
    }
    // No 32-bit value needs more than ten digits, and ten digits fit in 64 bits, so the loop below
    // cannot overflow.
    if (digits.size() > 10)
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    // The sign goes on before the range check, so -2147483648 passes and 2147483648 does not.
    if (negative)
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (relauncher::wholeTextToInteger(text) != reference(text))
        std::abort();
    return 0;
}

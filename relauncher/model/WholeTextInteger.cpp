/*
 * Parses a text in one pass, from left to right: spaces, sign, prefix, digits. The public function
 * strips the first three and hands the rest, with the sign as a flag, to the hexadecimal or the
 * decimal reader. Each reader rejects an empty rest and stops at the first character that is no
 * digit of its base.
 */
#include "relauncher/model/WholeTextInteger.h"

namespace relauncher {

namespace {

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The length of the hexadecimal prefix at the start of the text, 0 if none.
std::size_t hexPrefixLength(std::string_view text)
{
    if (text.starts_with("0x") || text.starts_with("0X"))
        return 2;
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X'))
        return 1;
    return 0;
}

std::optional<std::int32_t> hexadecimal(std::string_view digits, bool negative)
{
    if (digits.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    int significantDigits = 0;
    for (const char c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        // Leading zeros do not count, so "$0000000001" has one significant digit and gives 1.
        if (value != 0 || digit != 0)
            ++significantDigits;
        // Tested before the shift, so that no set bit is ever pushed out of the 32.
        if (significantDigits > 8)
            return std::nullopt;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    // Taken as signed (two's complement), then negated with the same wrap.
    const std::uint32_t result = negative ? 0u - value : value;
    return static_cast<std::int32_t>(result);
}

std::optional<std::int32_t> decimal(std::string_view digits, bool negative)
{
    if (digits.empty())
        return std::nullopt;
    // The magnitude may reach 2^31 only for a negative number.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Tested after each digit, so the 64-bit magnitude cannot overflow however long the text
        // is.
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

std::optional<std::int32_t> wholeTextToInteger(std::string_view text)
{
    const std::size_t firstNonSpace = text.find_first_not_of(' ');
    if (firstNonSpace == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(firstNonSpace);

    bool negative = false;
    if (text.starts_with('+') || text.starts_with('-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }

    // The sign is already gone here, so "-$10" gives -16, while "$-10" fails on the "-" as no
    // hexadecimal digit.
    if (const std::size_t prefix = hexPrefixLength(text); prefix > 0)
        return hexadecimal(text.substr(prefix), negative);
    return decimal(text, negative);
}

}  // namespace relauncher

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace relauncher {

// Converts a whole text to a 32-bit integer, or gives nothing. Leading spaces
// (code 32 only) are allowed, then an optional "+" or "-", then either decimal
// digits or a hexadecimal number introduced by "$", "x", "X", "0x" or "0X";
// the text must end with the number. A decimal value outside the signed 32-bit
// range fails, and so does a hexadecimal number of more than eight significant
// digits. A hexadecimal number is read as an unsigned 32-bit value taken as
// signed ("$FFFFFFFF" is -1), and a leading "-" negates it.
std::optional<std::int32_t> wholeTextToInteger(std::string_view text);

}  // namespace relauncher

#pragma once

#include <string>
#include <string_view>

namespace common {

// The text as a JSON string, quotes included. '"' and '\' are escaped with a
// backslash, C0 controls and DEL as \u00XX; valid UTF-8 is kept as it is and
// each byte of invalid UTF-8 becomes \u00XX of that byte, so any bytes give
// one valid line of JSON.
std::string jsonString(std::string_view text);

}  // namespace common

#pragma once

#include <string_view>

namespace common {

// True when the name holds a character that the file search treats as a wildcard.
bool hasWildcard(std::string_view name);

// Matches a name against a file-search pattern: '*' is any run of characters,
// '?' exactly one, every other character (including '[') stands for itself.
bool wildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace common

#pragma once

#include <optional>

namespace test_caller {

// Where the help box scrolls to for an entry of the contents list: the offset
// of that section from the top of the help text. Any index that names no
// section gives none, and the box stays where it is.
std::optional<int> helpSectionOffset(int entryIndex);

}  // namespace test_caller

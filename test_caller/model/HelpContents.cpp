#include "test_caller/model/HelpContents.h"

#include <array>

namespace test_caller {

std::optional<int> helpSectionOffset(int entryIndex)
{
    // "This Program", "Using this Program", "The Parameters", "Additional".
    constexpr std::array offsets{0, 193, 457, 679};
    if (entryIndex < 0 || entryIndex >= static_cast<int>(offsets.size()))
        return std::nullopt;
    return offsets[static_cast<std::size_t>(entryIndex)];
}

}  // namespace test_caller

/*
 * Walks a stat line field by field from behind the program's name and gives back one field, and
 * only when it is all digits. Each way of failing gives the same empty string.
 */
#include "restart/handover/ProcessStat.h"

#include <algorithm>

namespace boomerun {

std::string startTimeFromStat(std::string_view statLine)
{
    const std::size_t nameEnd = statLine.rfind(')');
    if (nameEnd == std::string_view::npos)
        return {};
    // Field 3 (the state) follows the name; field 22 is the 20th from there.
    std::size_t at = nameEnd + 1;
    std::string_view field;
    for (int number = 3; number <= 22; ++number) {
        // Exactly one space must stand before each field: a line that ends early, or a newline
        // before field 22, gives an empty result.
        if (at >= statLine.size() || statLine[at] != ' ')
            return {};
        const std::size_t start = at + 1;
        at = std::min(statLine.find_first_of(" \n", start), statLine.size());
        field = statLine.substr(start, at - start);
    }
    if (field.empty() || !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    return std::string(field);
}

}  // namespace boomerun

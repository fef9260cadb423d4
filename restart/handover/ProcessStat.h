#pragma once

#include <string>
#include <string_view>

namespace boomerun {

// The start time (field 22) of a /proc/<pid>/stat line, in decimal; empty
// when the line is not of that form. The program's name (field 2) is in
// parentheses and may hold spaces and parentheses itself, so the fields are
// counted from its last closing parenthesis.
std::string startTimeFromStat(std::string_view statLine);

}  // namespace boomerun

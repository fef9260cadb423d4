#pragma once

#include <string>
#include <string_view>

namespace relauncher {

// The one line Boomerun writes to standard error when the program it
// launches cannot be started. Control characters in the path, the C0 ones,
// DEL and the C1 ones written in UTF-8, are written as \xHH byte by byte, so
// that the line stays one line whatever the path holds and a terminal shows
// it as written.
std::string startFailureLine(std::string_view program);

// The one line Boomerun writes to standard error when it ignores the
// hand-over it was given, the reason escaped as above.
std::string handOverIgnoredLine(std::string_view reason);

}  // namespace relauncher

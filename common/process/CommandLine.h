#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// Splits a command-line text the way the desktop platform reads a process's
// command line. Characters 1 to 32 separate tokens, a double quote opens a run
// that ends at the next double quote or at the end of the line, quote
// characters never reach the value and there is no escape character. An empty
// quotation where a token would begin is skipped like white space, so no token
// is ever empty. A zero byte ends the line.
//
// Token 0 is the program as written on the line; the parameters follow.
std::vector<std::string> splitCommandLine(std::string_view line);

// Token n of the line (0 is the program), or empty text when there is none.
std::string commandLineToken(std::string_view line, std::size_t n);

// The number of parameters after the program token.
std::size_t commandLineParameterCount(std::string_view line);

}  // namespace common

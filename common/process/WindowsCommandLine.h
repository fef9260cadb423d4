#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace common {

// One argument written so that a Windows program's start-up code (the C
// runtime's, and CommandLineToArgvW) reads it back exactly: always in
// quotes, so that spaces and empty arguments survive; a quote inside as \";
// backslashes doubled where they come before a quote, the closing one
// included, and left single elsewhere.
std::string quotedWindowsArgument(std::string_view argument);

// The whole command line: the program in plain quotes (the start-up code
// reads the program's name without escapes, and a file name holds no quote),
// then each argument quoted as above.
std::string windowsCommandLine(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace common

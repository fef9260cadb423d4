#pragma once

#include <string>
#include <vector>

namespace common {

// Starts a program from one complete command-line text, as a desktop launch
// does: the text is split by the command-line rule, its first token names the
// program file (a relative name is taken from the current directory, never
// searched for on PATH) and all tokens become its arguments. No shell is
// involved. Returns whether the program was started; it is not waited for.
// When it was not, errno (Windows: GetLastError) tells why.
bool launchCommandLine(const std::string& commandLine);

// Starts exactly the given program file with the given arguments after its
// own name, without any splitting. Same start conditions as launchCommandLine.
bool launchProgram(const std::string& program, const std::vector<std::string>& arguments = {});

}  // namespace common

#pragma once

#include <string>

namespace test_caller {

// The file name suffix of programs on this system: ".exe" on Windows, none elsewhere.
std::string executableSuffix();

// Where Boomprobe expects Boomerun: its own directory, up to and including the
// last separator of its own path, then Boomerun's file name.
std::string defaultCallProgram(const std::string& ownPath);

}  // namespace test_caller

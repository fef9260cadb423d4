#pragma once

#include <string>

namespace common {

// What the look-up of a program to start found.
enum class ProgramFinding {
    found,
    notFound,
    // The file is there, but its full path is longer than the system's file
    // calls take, so it cannot be started by that path.
    fullPathTooLong,
};

struct ProgramLookup {
    ProgramFinding finding = ProgramFinding::notFound;
    // The program's path made absolute against the current directory of the
    // look-up; empty when that directory cannot be told.
    std::string fullPath;
};

// Looks up a program to be started later, from whatever directory is current
// by then: a relative path is made absolute against the current directory
// now, and that full path must pass the exists test (fileExists). When the
// full path is longer than the system takes, the verdict says so, provided
// the program is there; otherwise it is not found. Boomerun checks its call
// line's program with this, and so must anything that checks a call before
// making it, so that both reach the same verdict.
ProgramLookup lookUpProgram(const std::string& program);

}  // namespace common

#pragma once

#include "common/process/ChildProcess.h"

#include <optional>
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

// A start that Boomerun watches: the program file itself (no splitting),
// its arguments after its own name, the directory it starts in, and whether
// it is told that it was restarted.
struct ProgramStart {
    std::string program;
    std::vector<std::string> arguments;
    // Empty: this process's current directory.
    std::string workingDirectory;
    // Sets BOOMERUN_RESTARTED=1 in the started program's environment.
    bool markRestarted = false;
};

// The variable that tells a program it was restarted with a hand-over.
inline constexpr const char* restartedVariable = "BOOMERUN_RESTARTED";

// Starts the program as launchProgram does, in the given directory, and
// keeps it as this process's child so that its end can be watched. Nothing
// when it could not be started (errno, on Windows GetLastError, tells why).
std::optional<ChildProcess> startWatchedProgram(const ProgramStart& start);

// Starts the program as launchProgram does, with one variable more in the
// started program's environment (replacing any of that name); this
// process's own environment is left as it is.
bool launchProgramWithVariable(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& name, const std::string& value);

}  // namespace common

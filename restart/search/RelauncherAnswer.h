#pragma once

#include <string>

namespace boomerun {

// Why a relauncher's answer to --version (its standard output) is not that of
// a Boomerun this library can speak to: the first line must be "Boomerun "
// and a version whose major number is the given one. Empty when it is.
std::string versionAnswerRefusal(const std::string& answer, int major);

// Asks the file for its --version, directly (no shell), from the root
// directory (so that no file named --version can turn the question into a
// call), with no input, for at most a few seconds, and judges the answer as
// above. Windows: not asked, as a program there has no standard output to
// answer on; always empty.
std::string relauncherRefusal(const std::string& relauncher);

}  // namespace boomerun

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace relauncher {

// What Boomerun's command line asks for besides a restart.
enum class CommandLineOption { None, Help, Version };

// --help and --version are options only when the word is the one and only
// parameter and no file of that name exists: a program may be called --help,
// and then it is the program to start. fileExists is the same test the call
// line's checks apply to parameter 1.
CommandLineOption commandLineOptionOf(const std::vector<std::string>& parameters,
                                      const std::function<bool(const std::string&)>& fileExists);

// What --help prints: the call line, its parameters and defaults, the keys and
// the exit statuses.
std::string usageText();

// What --version prints.
std::string versionText(std::string_view version);

}  // namespace relauncher

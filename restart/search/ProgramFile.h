#pragma once

#include <string>

namespace boomerun {

// What the restart needs to know about a program file before it starts
// anything. The path is taken literally: no wildcards, no search of PATH.

// The path names something that is not a directory.
bool isPresentFile(const std::string& path);

// The path names a file this process may start as a program.
bool isExecutableFile(const std::string& path);

// The path names a directory a program can be started in (on Windows given
// in UTF-8, as the hand-over carries it).
bool isDirectory(const std::string& path);

// Both paths name the same file, whatever links or spellings lead to it.
bool isSameFile(const std::string& first, const std::string& second);

}  // namespace boomerun

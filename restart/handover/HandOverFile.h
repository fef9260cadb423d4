#pragma once

#include <string>

namespace boomerun {

// The file a hand-over was written into, or why there is none.
struct HandOverFile {
    std::string path;     // absolute; empty when not written
    std::string failure;  // why not, as a few words; empty when written
};

// Writes the hand-over's bytes into a new file that only this user can read,
// created exclusively under a fresh name in this user's own place (POSIX:
// $XDG_RUNTIME_DIR/boomerun when that is this user's directory, else /tmp;
// Windows: %LOCALAPPDATA%\Boomerun\handover). Nothing is left behind when it
// fails.
HandOverFile writeHandOverFile(const std::string& bytes);

// Removes a hand-over that Boomerun will not read, as it did not start.
void removeHandOverFile(const std::string& path);

}  // namespace boomerun

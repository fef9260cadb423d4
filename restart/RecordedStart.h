#pragma once

#include <string>
#include <vector>

namespace boomerun {

// What the library records about this process as it starts, before main can
// change the current directory, its arguments or its environment, or an
// update can replace the running file.
struct RecordedStart {
    std::string programPath;             // the path the program was started by; empty when not known
    std::string appImage;                // the AppImage file it really runs from, else empty
    std::vector<std::string> arguments;  // its arguments after its own name
    std::string workingDirectory;        // the directory it started in; empty when not known
    bool restarted = false;              // Boomerun started it with a hand-over (BOOMERUN_RESTARTED=1)
};

const RecordedStart& recordedStart();

}  // namespace boomerun

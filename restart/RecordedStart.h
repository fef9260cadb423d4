#pragma once

#include <string>

namespace boomerun {

// What the library records about this process as it starts, before main can
// change the current directory or an update can replace the running file.
struct RecordedStart {
    std::string programPath;  // the path the program was started by; empty when not known
    std::string appImage;     // the AppImage file it really runs from, else empty
};

const RecordedStart& recordedStart();

}  // namespace boomerun

#pragma once

#include "TempDirectory.h"

#include <string>

// A stand-in for Boomerun in a test's directory: it answers --version as
// Boomerun of this version does and is otherwise the recorder, started under
// the stand-in's own name, so that what it receives shows in recordFile.
// Windows: the recorder itself, as Boomerun is not asked there.
struct RelauncherStandIn {
    explicit RelauncherStandIn(const testing_support::TempDirectory& dir);

    std::string path;
    std::string recordFile;
    // POSIX: where it writes BOOMERUN_HANDOVER as it received it, when set.
    std::string handOverVariableFile;
};

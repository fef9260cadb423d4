/*
 * Sets up the program that tests start in Boomerun's place: on Windows a copy of the recorder,
 * elsewhere a script that answers --version and otherwise becomes the recorder.
 */
#include "RelauncherStandIn.h"

#include "StartRecord.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

RelauncherStandIn::RelauncherStandIn(const testing_support::TempDirectory& dir)
{
#ifdef _WIN32
    path = dir.installProgram(RECORDER_PATH, "stand-in/Boomerun.exe");
    recordFile = testing_support::recordFileOf(path);
#else
    const std::string recorder = dir.installProgram(RECORDER_PATH, "stand-in/recorder");
    recordFile = testing_support::recordFileOf(recorder);
    handOverVariableFile = dir.file("stand-in/handover-variable");
    // The script needs bash for exec -a, which passes its own path on as the recorder's argv[0].
    // "${BOOMERUN_HANDOVER+set}" also holds for a variable that is set but empty, so the file
    // shows that case too.
    path = dir.writeFile("stand-in/Boomerun",
                         "#!/bin/bash\nif [ \"$#\" = 1 ] && [ \"$1\" = --version ]; then\n    echo \"Boomerun "
                             + std::to_string(BOOMERUN_VERSION_MAJOR)
                             + ".0.0\"\n    exit 0\nfi\nif [ -n \"${BOOMERUN_HANDOVER+set}\" ]; then\n    printf '%s' "
                               "\"$BOOMERUN_HANDOVER\" >'"
                             + handOverVariableFile + "'\nfi\nexec -a \"$0\" '" + recorder + "' \"$@\"\n");
    ::chmod(path.c_str(), 0700);
#endif
}

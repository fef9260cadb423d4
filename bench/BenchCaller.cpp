// A caller as small as a caller can be: it starts Boomerun with a call line,
// the way Boomprobe's "Make the Call" does, and ends.
//
//   bench_caller <Boomerun> <program to call back> <pause>
#include "common/process/Launch.h"

#include <string>

int main(int argc, char* argv[])
{
    if (argc != 4)
        return 2;
    const std::string callString = std::string("\"") + argv[1] + "\" \"" + argv[2] + "\" 0 1 " + argv[3];
    return common::launchCommandLine(callString) ? 0 : 1;
}

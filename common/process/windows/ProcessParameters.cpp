#include "common/process/ProcessParameters.h"

#include "common/process/CommandLine.h"

#include <windows.h>

namespace common {

// Windows hands a program its command line as one text; the parameters are
// that text split by the rule, after the program token. The C runtime's
// argument vector follows other quoting rules, so it is not used.
std::vector<std::string> processParameters(int, const char* const*)
{
    std::vector<std::string> tokens = splitCommandLine(::GetCommandLineA());
    if (!tokens.empty())
        tokens.erase(tokens.begin());
    return tokens;
}

}  // namespace common

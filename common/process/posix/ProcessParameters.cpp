#include "common/process/ProcessParameters.h"

namespace common {

std::vector<std::string> processParameters(int argc, const char* const* argv)
{
    std::vector<std::string> parameters;
    for (int index = 1; index < argc && argv != nullptr; ++index) {
        if (argv[index] != nullptr && argv[index][0] != '\0')
            parameters.emplace_back(argv[index]);
    }
    return parameters;
}

}  // namespace common

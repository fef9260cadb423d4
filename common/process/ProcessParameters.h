#pragma once

#include <string>
#include <vector>

namespace common {

// The parameters after the program name, in order: element 0 is parameter 1.
// On Linux they are the process's non-empty arguments after the first, which
// is what the command-line rule gives a caller on either system, because the
// rule never yields an empty parameter.
std::vector<std::string> processParameters(int argc, const char* const* argv);

// Parameter n (1-based) of such a list, or empty text when it is not there.
inline std::string parameterAt(const std::vector<std::string>& parameters, std::size_t n)
{
    return n >= 1 && n <= parameters.size() ? parameters[n - 1] : std::string();
}

}  // namespace common

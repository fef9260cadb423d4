#include "test_caller/model/DefaultCallProgram.h"

namespace test_caller {

namespace {

#ifdef _WIN32
constexpr const char* separators = "\\/";
#else
constexpr const char* separators = "/";
#endif

}  // namespace

std::string executableSuffix()
{
#ifdef _WIN32
    return ".exe";
#else
    return "";
#endif
}

std::string defaultCallProgram(const std::string& ownPath)
{
    const std::size_t lastSeparator = ownPath.find_last_of(separators);
    const std::string directory = lastSeparator == std::string::npos ? std::string() : ownPath.substr(0, lastSeparator + 1);
    return directory + "Boomerun" + executableSuffix();
}

}  // namespace test_caller

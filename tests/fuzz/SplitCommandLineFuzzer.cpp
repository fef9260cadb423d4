// Properties of the command-line splitting rule over any text:
// no token is ever empty or holds a quote; token n and the count agree with
// the full split; and tokens written back quoted split into the same tokens.

#include "common/process/CommandLine.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const auto tokens = common::splitCommandLine(line);

    std::string rewritten;
    for (std::size_t n = 0; n < tokens.size(); ++n) {
        require(!tokens[n].empty());
        require(tokens[n].find('"') == std::string::npos);
        require(tokens[n].find('\0') == std::string::npos);
        require(common::commandLineToken(line, n) == tokens[n]);
        rewritten += (n == 0 ? "\"" : " \"") + tokens[n] + "\"";
    }
    require(common::commandLineToken(line, tokens.size()).empty());
    require(common::commandLineParameterCount(line) == (tokens.empty() ? 0 : tokens.size() - 1));
    require(common::splitCommandLine(rewritten) == tokens);
    return 0;
}

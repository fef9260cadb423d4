// A composed call string read back by the splitting rule gives the composed
// values whenever they can be carried: no double quote, no zero byte, paths
// of at least two characters and a message that is not empty. Whatever the
// values, composing never fails and the program to call stays the first token.

#include "test_caller/model/CallComposer.h"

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

bool carried(const std::string& value, std::size_t shortest)
{
    return value.size() >= shortest && value.find('"') == std::string::npos && value.find('\0') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // Two bytes choose the visibility and pause; the rest, cut at the first
    // two zero bytes, gives the three texts.
    test_caller::CallValues values;
    values.visibleIndex = data[0] % 2;
    values.pausePosition = 2 + data[1] % 19;
    std::string texts[3];
    std::size_t text = 0;
    for (std::size_t i = 2; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\0' && text < 2)
            ++text;
        else
            texts[text] += c;
    }
    values.callProg = texts[0];
    values.callBackProg = texts[1];
    values.callMessage = texts[2];

    const std::string callString = test_caller::composeCallString(values);
    const auto tokens = common::splitCommandLine(callString);

    if (!carried(values.callProg, 2) || !carried(values.callBackProg, 2) || !carried(values.callMessage, 1))
        return 0;
    require(tokens.size() == 5);
    require(tokens[0] == values.callProg);
    require(tokens[1] == values.callBackProg);
    require(tokens[2] == values.callMessage);
    require(tokens[3] == std::to_string(values.visibleIndex));
    require(tokens[4] == std::to_string(values.pausePosition));
    return 0;
}

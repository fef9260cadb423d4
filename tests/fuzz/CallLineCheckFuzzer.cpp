// The call-line checks over any four parameters: always an outcome, and the
// outcome always what the rules give. An accepted call names an existing file
// of at most 78 bytes that is not Boomerun itself, with a pause of 2 to 20; a
// rejected one names the right error line with its exact text.

#include "relauncher/model/CallLineCheck.h"

#include "common/paths/FileExists.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// The fuzzer's bytes cut into the four parameters at zero bytes.
relauncher::CallParameters parametersFrom(std::string_view bytes)
{
    std::string fields[4];
    std::size_t field = 0;
    for (const char c : bytes) {
        if (c == '\0' && field < 3)
            ++field;
        else
            fields[field] += c;
    }
    return {fields[0], fields[1], fields[2], fields[3]};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string ownPath = "/opt/boomerun/Boomerun";
    const relauncher::CallParameters parameters =
        parametersFrom(std::string_view(reinterpret_cast<const char*>(data), size));
    const relauncher::CallCheckOutcome outcome = relauncher::checkCallLine(parameters, ownPath);
    const std::string& program = parameters.program;

    if (const auto* accepted = std::get_if<relauncher::CallAccepted>(&outcome)) {
        require(!program.empty() && program.size() <= 78 && program != ownPath);
        require(common::fileExists(program));
        require(accepted->pauseCount >= 2 && accepted->pauseCount <= 20);
        require(accepted->hideFlag == (parameters.visibility == "0"));
        const bool noMessage = parameters.message.empty() || parameters.message == "0";
        require(accepted->message == (noMessage ? std::string() : parameters.message));
        return 0;
    }
    const auto& rejected = std::get<relauncher::CallRejected>(outcome);
    switch (rejected.line) {
    case relauncher::ErrorLine::A:
        require(program.empty() ? rejected.text == "Param 1 zero length error"
                                : rejected.text == "This program does not exist.");
        break;
    case relauncher::ErrorLine::B:
        require(program.size() > 78);
        require(rejected.text == std::to_string(program.size()) + " characters exceeds the maximum of 78");
        break;
    case relauncher::ErrorLine::C:
        require(program == ownPath);
        require(rejected.text == "Error  -  this program is calling it's self  -  loop danger.");
        break;
    }
    return 0;
}

#include "relauncher/model/CallLineCheck.h"

#include "relauncher/model/WholeTextInteger.h"

#include "common/paths/ProgramLookup.h"

#include <utility>

namespace relauncher {

namespace {

namespace call_line = common::call_line;

// Never rejects: a message or pause count that cannot be used leaves the default of CallAccepted
// in place.
CallAccepted applyOptionalParameters(const CallParameters& parameters)
{
    CallAccepted accepted;
    if (!parameters.message.empty() && parameters.message != call_line::noMessage)
        accepted.message = parameters.message;
    accepted.hideFlag = parameters.visibility == call_line::hidden;
    if (const auto count = wholeTextToInteger(parameters.pauseCount); count && call_line::pauseInRange(*count))
        accepted.pauseCount = *count;
    return accepted;
}

}  // namespace

CallCheckOutcome checkCallLine(const CallParameters& parameters, const std::string& ownExecutablePath)
{
    const std::string& program = parameters.program;
    if (program.empty())
        return CallRejected{ErrorLine::A, "Param 1 zero length error"};
    common::ProgramLookup lookup = common::lookUpProgram(program);
    if (lookup.finding == common::ProgramFinding::notFound)
        return CallRejected{ErrorLine::A, "This program does not exist."};
    if (lookup.finding == common::ProgramFinding::fullPathTooLong)
        return CallRejected{ErrorLine::A, "The full path is too long."};
    if (program == ownExecutablePath)
        return CallRejected{ErrorLine::C, "Error  -  this program is calling it's self  -  loop danger."};
    // Measures the program as given in the call, not the full path found by the lookup. A length
    // equal to the maximum still passes.
    if (program.size() > common::call_line::maximumProgramLength)
        return CallRejected{ErrorLine::B, std::to_string(program.size()) + " characters exceeds the maximum of "
                                              + std::to_string(common::call_line::maximumProgramLength)};
    CallAccepted accepted = applyOptionalParameters(parameters);
    accepted.program = std::move(lookup.fullPath);
    return accepted;
}

}  // namespace relauncher

#include "restart/RestartPlan.h"

#include "restart/CallComposer.h"
#include "restart/ProgramFile.h"
#include "restart/RelauncherSearch.h"

#include "common/CallLineRules.h"
#include "common/CommandLine.h"
#include "common/FileExists.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace boomerun {

namespace {

namespace rules = common::call_line;

RestartResult failure(RestartStatus status, std::string text)
{
    return RestartResult{status, std::move(text)};
}

std::variant<std::string, RestartResult> findRelauncher(const RestartOptions& options, const RestartContext& context)
{
    if (!options.relauncher.empty()) {
        if (!isPresentFile(options.relauncher))
            return failure(RestartStatus::relauncherNotFound, "Boomerun was not found at " + options.relauncher + ".");
        return options.relauncher;
    }
    const std::vector<std::string> candidates = relauncherCandidates(context.callerPath, context.installBinDirectory);
    for (const std::string& candidate : candidates) {
        if (isPresentFile(candidate))
            return candidate;
    }
    std::string places;
    for (const std::string& candidate : candidates)
        places += (places.empty() ? " at " : " or at ") + candidate;
    return failure(RestartStatus::relauncherNotFound, "Boomerun was not found" + places + ".");
}

}  // namespace

std::variant<RestartPlan, RestartResult> planRestart(const RestartOptions& options, const RestartContext& context)
{
    if (!rules::pauseInRange(options.pause))
        return failure(RestartStatus::pauseOutOfRange,
                       "The pause of " + std::to_string(options.pause) + " ticks is not in the range "
                           + std::to_string(rules::minimumPause) + " to " + std::to_string(rules::maximumPause) + ".");

    const std::string& program = options.program.empty() ? context.callerPath : options.program;
    if (program.empty())
        return failure(RestartStatus::ownPathUnknown, "This program's own path could not be read.");
    if (program.size() > rules::maximumProgramLength)
        return failure(RestartStatus::programPathTooLong,
                       "The path of the program to restart is " + std::to_string(program.size())
                           + " bytes long; Boomerun starts programs whose path is at most "
                           + std::to_string(rules::maximumProgramLength) + " bytes long: " + program);
    // Boomerun checks the program by its own exists rule before it starts it.
    if (!common::fileExists(program))
        return failure(RestartStatus::programNotFound, "The program to restart was not found: " + program);
    if (!isExecutableFile(program))
        return failure(RestartStatus::programNotExecutable, "The program to restart is not executable: " + program);

    auto found = findRelauncher(options, context);
    if (auto* notFound = std::get_if<RestartResult>(&found))
        return std::move(*notFound);
    const std::string relauncher = std::get<std::string>(std::move(found));
    if (!isExecutableFile(relauncher))
        return failure(RestartStatus::relauncherNotExecutable, "Boomerun is not executable: " + relauncher);
    if (isSameFile(program, relauncher))
        return failure(RestartStatus::programIsRelauncher,
                       "The program to restart is Boomerun itself, which Boomerun refuses to start: " + program);

    if (options.message == rules::noMessage)
        return failure(RestartStatus::valueNotCarried,
                       "The message \"" + std::string(rules::noMessage)
                           + "\" means no message on the call line; give an empty message for none.");

    const int visibleIndex = options.visibility == Visibility::visible ? 1 : 0;
    const std::string callLine = composeCallString({relauncher, program, options.message, visibleIndex, options.pause});

    // There is no escape on the call line: a value that does not read back
    // intact would shift or change the values after it, so it is refused.
    const std::vector<std::string> intended{
        relauncher, program, options.message.empty() ? std::string(rules::noMessage) : options.message,
        std::string(options.visibility == Visibility::visible ? rules::visible : rules::hidden),
        std::to_string(options.pause)};
    const std::vector<std::string> readBack = common::splitCommandLine(callLine);
    if (readBack != intended) {
        const std::array<const char*, 5> valueNames{"Boomerun's path", "the path of the program to restart",
                                                     "the message", "the visibility", "the pause"};
        const std::size_t first = static_cast<std::size_t>(
            std::mismatch(intended.begin(), intended.end(), readBack.begin(), readBack.end()).first - intended.begin());
        return failure(RestartStatus::valueNotCarried,
                       "The call line cannot carry " + std::string(valueNames.at(std::min(first, valueNames.size() - 1)))
                           + " intact; a value must not hold a double quote or a zero byte.");
    }

    return RestartPlan{relauncher, callLine, std::vector<std::string>(readBack.begin() + 1, readBack.end())};
}

}  // namespace boomerun

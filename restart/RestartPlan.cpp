/*
 * Decides whether a restart can go ahead and gathers what the start needs into one plan.
 * planRestart runs its checks in a fixed order and returns at the first refusal, so later steps
 * may rely on what earlier ones established. The relauncher comes from findRelauncher, which keeps
 * a reason for each candidate it passes over, to be put together into one message if none will do.
 * The call line is then composed and split again, and the plan's parameters are taken from the
 * split text, not from the options. What the call line has no room for is checked last and travels
 * through handOverOf.
 */
#include "restart/RestartPlan.h"

#include "restart/CallComposer.h"
#include "restart/search/ProgramFile.h"
#include "restart/search/RelauncherSearch.h"

#include "common/CallLineRules.h"
#include "common/process/CommandLine.h"
#include "common/paths/FileExists.h"
#include "common/paths/PathSyntax.h"
#include "common/paths/ProgramLookup.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace boomerun {

namespace {

namespace rules = common::call_line;

// The result converts implicitly to the optional and variant types the checks return, so a refusal
// can be returned directly.
RestartResult failure(RestartStatus status, std::string text)
{
    return RestartResult{status, std::move(text)};
}

// Why a place's file is passed over, and the status it would give.
struct PassedOver {
    RelauncherPlace place;
    RestartStatus status;
    // Worded to follow its subject: it is put after "it" in namedRelauncherRefusal and after the
    // path in searchRefusal, so a text from the relauncher check has to read on in the same way.
    std::string why;
};

// Gives nothing when the file can be used. The order matters: the answer check is called only for
// a file that is there and executable, and the first failure sets the status.
std::optional<PassedOver> unusable(const RelauncherPlace& place, const RelauncherCheck& answersAsBoomerun)
{
    if (!isPresentFile(place.candidate))
        return PassedOver{place, RestartStatus::relauncherNotFound, "is not there"};
    if (!isExecutableFile(place.candidate))
        return PassedOver{place, RestartStatus::relauncherNotExecutable, "is not executable"};
    std::string refusal = answersAsBoomerun(place.candidate);
    if (!refusal.empty())
        return PassedOver{place, RestartStatus::relauncherNotBoomerun, std::move(refusal)};
    return std::nullopt;
}

RestartResult namedRelauncherRefusal(const PassedOver& passed)
{
    const std::string& path = passed.place.candidate;
    // The first two statuses have fixed sentences and ignore the recorded reason. The default
    // serves relauncherNotBoomerun, the one other status unusable gives, where the reason is the
    // only explanation there is.
    switch (passed.status) {
    case RestartStatus::relauncherNotFound: return failure(passed.status, "Boomerun was not found at " + path + ".");
    case RestartStatus::relauncherNotExecutable: return failure(passed.status, "Boomerun is not executable: " + path);
    default:
        return failure(passed.status, "The relauncher " + path + " is not a Boomerun this library can speak to: it "
                                          + passed.why + ".");
    }
}

// Called when no candidate was usable. An empty list means that there was no place to look in at
// all, which gets its own text, as the list of places would be blank.
RestartResult searchRefusal(const std::vector<PassedOver>& passed)
{
    if (passed.empty())
        return failure(RestartStatus::relauncherNotFound,
                       "Boomerun was not found at any place it is looked for: none is known (BOOMERUN_RELAUNCHER is "
                       "not set, the program's directory and the installation's are not known, and PATH holds no "
                       "absolute directory).");
    std::string places;
    for (const PassedOver& one : passed)
        places += (places.empty() ? "" : "; ") + one.place.candidate + " (" + one.place.place + ") " + one.why;
    // A file that is there but will not do says more than the places where
    // there is none.
    const auto found = std::find_if(passed.begin(), passed.end(), [](const PassedOver& one) {
        // The first such file in search order decides: with one place not there, the next not
        // executable and a third not answering as Boomerun, the status is relauncherNotExecutable,
        // while the text still lists all three.
        return one.status != RestartStatus::relauncherNotFound;
    });
    return failure(found == passed.end() ? RestartStatus::relauncherNotFound : found->status,
                   "Boomerun was not found at any place it is looked for: " + places + ".");
}

std::variant<std::string, RestartResult> findRelauncher(const RestartOptions& options, const RestartContext& context,
                                                        const RelauncherCheck& answersAsBoomerun)
{
    // A relauncher named by the caller is final: when it is refused the search is not tried, so a
    // wrong path shows up instead of being replaced by some other Boomerun.
    if (!options.relauncher.empty()) {
        const auto passed = unusable({"the relauncher option", options.relauncher}, answersAsBoomerun);
        if (passed)
            return namedRelauncherRefusal(*passed);
        return options.relauncher;
    }
    // Reasons gathered so far are dropped as soon as a later place is usable; the caller hears of
    // them only when the whole search fails.
    std::vector<PassedOver> passed;
    for (const RelauncherPlace& place : relauncherPlaces(
             {context.relauncherVariable, context.programPath, options.packageBinDirectory, context.pathVariable,
              recordedProgramPlaces(relauncherFileName())})) {
        auto reason = unusable(place, answersAsBoomerun);
        if (!reason)
            return place.candidate;
        passed.push_back(std::move(*reason));
    }
    return searchRefusal(passed);
}

// Why a value did not read back intact from the composed call line.
std::string notCarriedText(const std::string& valueName, const std::string& value)
{
    // A message of one character is an ordinary value, so the wording about short paths is kept
    // away from it.
    if (valueName != "the message" && value.size() < 2)
        return "The call line cannot carry " + valueName + " \"" + value
            + "\": a path of fewer than 2 bytes stands for none there; give the full path.";
    return "The call line cannot carry " + valueName + " intact; a value must not hold a double quote or a zero byte.";
}

// Upper bounds, themselves still allowed: one hour for the wait and for the loop window, one
// minute for the settle time.
constexpr long long longestWaitMilliseconds = 3'600'000;
constexpr long long longestSettleMilliseconds = 60'000;
constexpr int highestLoopLimit = 100;
constexpr long long longestLoopWindowMilliseconds = 3'600'000;

bool isAbsolute(const std::string& path)
{
    // A root has to end in a separator: on Windows "C:work" names a drive but depends on that
    // drive's current directory. Testing root > 0 first keeps the index root - 1 valid.
    const std::size_t root = common::rootLength(path);
    return root > 0 && common::isPathSeparator(path[root - 1]);
}

// The first refusal of the options that only travel in the hand-over.
std::optional<RestartResult> handOverRefusal(const RestartOptions& options, const std::vector<std::string>& arguments,
                                             const std::string& directory)
{
    // The wait must be at least 1 ms, whereas the settle time below may be 0, which means no
    // settling.
    const long long wait = options.waitBound.count();
    if (wait < 1 || wait > longestWaitMilliseconds)
        return failure(RestartStatus::waitOutOfRange,
                       "The wait for this program to end of " + std::to_string(wait)
                           + " ms is not in the range 1 to " + std::to_string(longestWaitMilliseconds) + " ms.");
    const long long settle = options.settleTime.count();
    if (settle < 0 || settle > longestSettleMilliseconds)
        return failure(RestartStatus::settleOutOfRange,
                       "The settle time of " + std::to_string(settle) + " ms is not in the range 0 to "
                           + std::to_string(longestSettleMilliseconds) + " ms.");
    if (options.loopLimit < 1 || options.loopLimit > highestLoopLimit)
        return failure(RestartStatus::loopGuardOutOfRange,
                       "The loop guard's limit of " + std::to_string(options.loopLimit)
                           + " restarts is not in the range 1 to " + std::to_string(highestLoopLimit) + ".");
    const long long window = options.loopWindow.count();
    if (window < 1 || window > longestLoopWindowMilliseconds)
        return failure(RestartStatus::loopGuardOutOfRange,
                       "The loop guard's window of " + std::to_string(window) + " ms is not in the range 1 to "
                           + std::to_string(longestLoopWindowMilliseconds) + " ms.");
    // Only a zero byte is refused. Double quotes are fine here, because the arguments travel in
    // the hand-over and not on the call line. The text counts from 1, so index 0 is reported as
    // argument 1.
    for (std::size_t index = 0; index < arguments.size(); ++index)
        if (arguments[index].find('\0') != std::string::npos)
            return failure(RestartStatus::valueNotCarried,
                           "Argument " + std::to_string(index + 1)
                               + " for the program holds a zero byte, which no program argument can carry.");
    if (directory.empty())
        return failure(RestartStatus::directoryNotFound,
                       "The directory this program was started in is not known; name the working directory.");
    // The zero byte has to be ruled out before the directory is looked up: system calls read a
    // path only up to it, so "/srv", a zero byte and more text could pass as "/srv".
    if (!isAbsolute(directory) || directory.find('\0') != std::string::npos)
        return failure(RestartStatus::directoryNotFound,
                       "The working directory is not an absolute path: " + directory);
    if (!isDirectory(directory))
        return failure(RestartStatus::directoryNotFound, "The working directory is not a directory that is there: "
                                                             + directory);
    return std::nullopt;
}

}  // namespace

// The variant holds a plan only when every check passed. A new check belongs after the steps whose
// results it uses and before the plan is built at the end.
std::variant<RestartPlan, RestartResult> planRestart(const RestartOptions& options, const RestartContext& context,
                                                     const RelauncherCheck& answersAsBoomerun)
{
    if (!rules::pauseInRange(options.pause))
        return failure(RestartStatus::pauseOutOfRange,
                       "The pause of " + std::to_string(options.pause) + " ticks is not in the range "
                           + std::to_string(rules::minimumPause) + " to " + std::to_string(rules::maximumPause) + ".");

    // Binds to the caller's option or to the context without a copy; both outlive this call. The
    // checks that follow apply equally to a named program and to the calling one.
    const std::string& program = options.program.empty() ? context.programPath : options.program;
    if (program.empty())
        return failure(RestartStatus::ownPathUnknown,
                       "The path this program was started by is not known; name the program to restart.");
    // Counts the bytes of the path as given, not of its absolute form; a path of exactly the
    // maximum length passes.
    if (program.size() > rules::maximumProgramLength)
        return failure(RestartStatus::programPathTooLong,
                       "The path of the program to restart is " + std::to_string(program.size())
                           + " bytes long; Boomerun starts programs whose path is at most "
                           + std::to_string(rules::maximumProgramLength) + " bytes long: " + program);
    // A one-character path such as "a" would be composed as a question mark. Catching it here
    // gives the real reason instead of a report about a missing file.
    if (program.size() < 2)
        return failure(RestartStatus::valueNotCarried, notCarriedText("the path of the program to restart", program));
    if (!isPresentFile(program))
        return failure(RestartStatus::programNotFound, "The program to restart was not found: " + program);
    // Boomerun makes a relative program absolute before it checks it, and no
    // file call takes a full path beyond the system's limit.
    if (common::lookUpProgram(program).finding == common::ProgramFinding::fullPathTooLong)
        return failure(RestartStatus::programNotFound,
                       "Boomerun would not find the program to restart: its full path is longer than the system "
                       "takes: " + program);
    // Boomerun checks the program by its own exists rule before it starts it.
    if (!common::fileExists(program))
        return failure(RestartStatus::programNotFound,
                       "Boomerun would not find the program to restart: it takes * and ? in a file name as "
                       "wildcards, and the first name they match there is a directory: " + program);
    if (!isExecutableFile(program))
        return failure(RestartStatus::programNotExecutable, "The program to restart is not executable: " + program);

    // Tested before the search, so that no candidate is asked to answer when its window could not
    // be shown anyway.
    if (!context.displayRefusal.empty())
        return failure(RestartStatus::noDisplay, context.displayRefusal);

    auto found = findRelauncher(options, context, answersAsBoomerun);
    if (auto* notFound = std::get_if<RestartResult>(&found))
        return std::move(*notFound);
    // The string is moved out of the variant, so found must not be read after this line.
    const std::string relauncher = std::get<std::string>(std::move(found));
    // Has to wait for the search, as the relauncher is not known earlier; by now both paths are
    // known to name files that are there.
    if (isSameFile(program, relauncher))
        return failure(RestartStatus::programIsRelauncher,
                       "The program to restart is Boomerun itself, which Boomerun refuses to start: " + program);

    // Reading back cannot catch this one: an empty message is written as the same text, so the
    // line would come back intact and the message would silently count as none.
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
    // Compares the number of values as well as their text, so a value that splits in two is
    // refused even if its parts look harmless.
    if (readBack != intended) {
        const std::array<const char*, 5> valueNames{"Boomerun's path", "the path of the program to restart",
                                                     "the message", "the visibility", "the pause"};
        // Position of the first difference. The form of mismatch with both ends stops at the
        // shorter list: if only three values came back and all match, it gives 3, the visibility.
        // If all five match and more follow, it gives 5, which min lowers to 4 so that both
        // lookups below stay in range.
        const std::size_t first = std::min(
            static_cast<std::size_t>(
                std::mismatch(intended.begin(), intended.end(), readBack.begin(), readBack.end()).first
                - intended.begin()),
            valueNames.size() - 1);
        return failure(RestartStatus::valueNotCarried, notCarriedText(valueNames.at(first), intended.at(first)));
    }

    // The flag decides and not whether the list is empty, so a caller can ask for a restart with
    // no arguments at all.
    const std::vector<std::string>& arguments = options.replaceArguments ? options.arguments : context.arguments;
    const std::string& directory =
        options.workingDirectory.empty() ? context.workingDirectory : options.workingDirectory;
    // Gets the values chosen above, so recorded arguments and a recorded directory pass the same
    // tests as ones the caller set.
    if (auto refused = handOverRefusal(options, arguments, directory))
        return std::move(*refused);

    // The lists are equal here, so the text read back has five values and begin() + 1 is valid.
    // The first one, the relauncher, is left out because it is started by its own path;
    // parameters.front() is therefore the program, which restart relies on for its loop guard.
    return RestartPlan{relauncher,
                       callLine,
                       std::vector<std::string>(readBack.begin() + 1, readBack.end()),
                       arguments,
                       directory,
                       static_cast<long long>(options.waitBound.count()),
                       static_cast<long long>(options.settleTime.count())};
}

common::HandOver handOverOf(const RestartPlan& plan, const CallerIdentity& caller)
{
    // The values go by position. The wait and the settle time have the same type, so swapping them
    // would compile without complaint.
    return common::HandOver{caller.processId,     caller.startMark,       plan.waitMilliseconds,
                            plan.settleMilliseconds, plan.workingDirectory, plan.arguments};
}

}  // namespace boomerun

/*
 * Gives C code a way to ask for a restart, by translating between C structs and status codes and
 * the C++ call boomerun::restart. A caller fills the options with
 * boomerun_restart_options_set_defaults, changes what it needs and passes them to
 * boomerun_restart_with_options, which copies them into a RestartOptions, runs the restart, writes
 * the resulting text into the caller's buffer and returns the matching status. The defaults have
 * to come first, because the fields of a non-null struct are read with no check that they were
 * ever set. No state is kept between calls.
 */
#include <boomerun_restart/restart.h>
#include <boomerun_restart/restart.hpp>

#include "common/CallLineRules.h"

#include <chrono>
#include <cstring>
#include <string>

namespace {

using boomerun::RestartStatus;

namespace rules = common::call_line;
// The texts in boomerun_restart_status_text spell out 78, 2 and 20 as literals. Changing one of
// these limits stops the build here until the texts and this check are brought into line.
static_assert(rules::maximumProgramLength == 78 && rules::minimumPause == 2 && rules::maximumPause == 20,
              "the status texts name these limits");

boomerun_restart_status statusFor(RestartStatus status)
{
    // There is no default label, so a compiler that checks enum switches can point out an
    // enumerator that was added but not mapped. A value outside the listed ones falls through to
    // BOOMERUN_RESTART_NOT_PREPARED.
    switch (status) {
    case RestartStatus::started: return BOOMERUN_RESTART_STARTED;
    case RestartStatus::ownPathUnknown: return BOOMERUN_RESTART_OWN_PATH_UNKNOWN;
    case RestartStatus::pauseOutOfRange: return BOOMERUN_RESTART_PAUSE_OUT_OF_RANGE;
    case RestartStatus::programPathTooLong: return BOOMERUN_RESTART_PROGRAM_PATH_TOO_LONG;
    case RestartStatus::programNotFound: return BOOMERUN_RESTART_PROGRAM_NOT_FOUND;
    case RestartStatus::programNotExecutable: return BOOMERUN_RESTART_PROGRAM_NOT_EXECUTABLE;
    case RestartStatus::relauncherNotFound: return BOOMERUN_RESTART_RELAUNCHER_NOT_FOUND;
    case RestartStatus::relauncherNotExecutable: return BOOMERUN_RESTART_RELAUNCHER_NOT_EXECUTABLE;
    case RestartStatus::programIsRelauncher: return BOOMERUN_RESTART_PROGRAM_IS_RELAUNCHER;
    case RestartStatus::valueNotCarried: return BOOMERUN_RESTART_VALUE_NOT_CARRIED;
    case RestartStatus::launchFailed: return BOOMERUN_RESTART_LAUNCH_FAILED;
    case RestartStatus::relauncherNotBoomerun: return BOOMERUN_RESTART_RELAUNCHER_NOT_BOOMERUN;
    case RestartStatus::noDisplay: return BOOMERUN_RESTART_NO_DISPLAY;
    case RestartStatus::restartLoop: return BOOMERUN_RESTART_LOOP;
    case RestartStatus::waitOutOfRange: return BOOMERUN_RESTART_WAIT_OUT_OF_RANGE;
    case RestartStatus::settleOutOfRange: return BOOMERUN_RESTART_SETTLE_OUT_OF_RANGE;
    case RestartStatus::loopGuardOutOfRange: return BOOMERUN_RESTART_LOOP_GUARD_OUT_OF_RANGE;
    case RestartStatus::directoryNotFound: return BOOMERUN_RESTART_DIRECTORY_NOT_FOUND;
    case RestartStatus::handOverNotWritten: return BOOMERUN_RESTART_HANDOVER_NOT_WRITTEN;
    }
    return BOOMERUN_RESTART_NOT_PREPARED;
}

// Constructing a std::string from a null pointer is undefined, so null becomes empty text here.
// For the C caller, null and "" therefore mean the same in the options read through this function.
std::string textOrEmpty(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

// Copies as much of the text as fits and always terminates what it writes. A null target or a size
// of 0 writes nothing, so a caller that wants no text can pass either.
void copyText(const std::string& text, char* target, size_t size)
{
    if (target == nullptr || size == 0)
        return;
    // One byte is kept for the terminator. With size 5, "Boomerun" (8 bytes) gives length 4 and
    // leaves "Boom"; a text exactly as long as the buffer also loses its last byte, since 8 < 8 is
    // false.
    const size_t length = text.size() < size ? text.size() : size - 1;
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

}  // namespace

extern "C" {

void boomerun_restart_options_set_defaults(boomerun_restart_options* options)
{
    if (options == nullptr)
        return;
    options->message = nullptr;
    options->visible = BOOMERUN_VISIBLE;
    options->pause = rules::defaultPause;
    options->program = nullptr;
    options->relauncher = nullptr;
    options->package_bindir = nullptr;
    // The times and the loop limit are taken from a default-constructed RestartOptions rather than
    // written out again, so C and C++ callers start from the same values.
    const boomerun::RestartOptions defaults;
    options->arguments = nullptr;
    options->argument_count = 0;
    options->working_directory = nullptr;
    options->wait_ms = static_cast<long>(defaults.waitBound.count());
    options->settle_ms = static_cast<long>(defaults.settleTime.count());
    options->loop_limit = defaults.loopLimit;
    options->loop_window_ms = static_cast<long>(defaults.loopWindow.count());
}

boomerun_restart_status boomerun_restart_with_options(const boomerun_restart_options* options, char* error_text,
                                                      size_t error_text_size)
{
    // No exception may cross into C.
    try {
        // With null options this object goes to restart as constructed, so a C caller may pass
        // null to get the C++ defaults throughout.
        boomerun::RestartOptions restartOptions;
        if (options != nullptr) {
            restartOptions.message = textOrEmpty(options->message);
            // Any value other than BOOMERUN_HIDDEN counts as visible, not just BOOMERUN_VISIBLE.
            restartOptions.visibility =
                options->visible != BOOMERUN_HIDDEN ? boomerun::Visibility::visible : boomerun::Visibility::hidden;
            restartOptions.pause = options->pause;
            restartOptions.program = textOrEmpty(options->program);
            restartOptions.relauncher = textOrEmpty(options->relauncher);
            restartOptions.packageBinDirectory = textOrEmpty(options->package_bindir);
            // A null array and an empty one differ. Null leaves replaceArguments at its default
            // and argument_count unread, while a non-null array with a count of 0 sets
            // replaceArguments with an empty list, which asks for a start without arguments.
            if (options->arguments != nullptr) {
                restartOptions.replaceArguments = true;
                for (size_t index = 0; index < options->argument_count; ++index) {
                    // A null entry is refused before restart is called, so nothing has been
                    // started or written by then. The message counts from 1: a null at index 0 is
                    // reported as argument 1.
                    if (options->arguments[index] == nullptr) {
                        copyText("Argument " + std::to_string(index + 1) + " for the program is a null pointer.",
                                 error_text, error_text_size);
                        return BOOMERUN_RESTART_VALUE_NOT_CARRIED;
                    }
                    restartOptions.arguments.emplace_back(options->arguments[index]);
                }
            }
            restartOptions.workingDirectory = textOrEmpty(options->working_directory);
            // The numbers are only converted to durations here and not checked against their
            // ranges; an out-of-range value comes back as a status from restart.
            restartOptions.waitBound = std::chrono::milliseconds(options->wait_ms);
            restartOptions.settleTime = std::chrono::milliseconds(options->settle_ms);
            restartOptions.loopLimit = options->loop_limit;
            restartOptions.loopWindow = std::chrono::milliseconds(options->loop_window_ms);
        }
        const boomerun::RestartResult result = boomerun::restart(restartOptions);
        // The text goes into the buffer whatever the status is, so an earlier message in a reused
        // buffer does not survive the call.
        copyText(result.errorText, error_text, error_text_size);
        return statusFor(result.status);
    } catch (...) {
        // What the exception said is dropped; the caller gets the general text for this status, so
        // the buffer and the return value agree.
        copyText(boomerun_restart_status_text(BOOMERUN_RESTART_NOT_PREPARED), error_text, error_text_size);
        return BOOMERUN_RESTART_NOT_PREPARED;
    }
}

// Returns string literals, which live as long as the program: the caller must not free or change
// them and may keep the pointer. The result is never null, even for a number that is no known
// status. These texts are general, whereas the error text of a restart can name the actual path or
// cause.
const char* boomerun_restart_status_text(boomerun_restart_status status)
{
    switch (status) {
    case BOOMERUN_RESTART_STARTED: return "Boomerun has started and will restart the program.";
    case BOOMERUN_RESTART_OWN_PATH_UNKNOWN: return "The path this program was started by is not known.";
    case BOOMERUN_RESTART_PAUSE_OUT_OF_RANGE: return "The pause is not in the range 2 to 20 ticks.";
    case BOOMERUN_RESTART_PROGRAM_PATH_TOO_LONG:
        return "The path of the program to restart is longer than the 78 bytes Boomerun accepts.";
    case BOOMERUN_RESTART_PROGRAM_NOT_FOUND: return "The program to restart was not found.";
    case BOOMERUN_RESTART_PROGRAM_NOT_EXECUTABLE: return "The program to restart is not executable.";
    case BOOMERUN_RESTART_RELAUNCHER_NOT_FOUND: return "Boomerun was not found.";
    case BOOMERUN_RESTART_RELAUNCHER_NOT_EXECUTABLE: return "Boomerun is not executable.";
    case BOOMERUN_RESTART_PROGRAM_IS_RELAUNCHER: return "The program to restart is Boomerun itself.";
    case BOOMERUN_RESTART_VALUE_NOT_CARRIED: return "The call line cannot carry a value intact.";
    case BOOMERUN_RESTART_LAUNCH_FAILED: return "Boomerun could not be started.";
    case BOOMERUN_RESTART_NOT_PREPARED: return "The restart could not be prepared.";
    case BOOMERUN_RESTART_RELAUNCHER_NOT_BOOMERUN:
        return "The relauncher does not answer as a Boomerun this library can speak to.";
    case BOOMERUN_RESTART_NO_DISPLAY: return "There is no display for Boomerun's window.";
    case BOOMERUN_RESTART_LOOP:
        return "This program was restarted too often in a short time; restarting it again was refused to stop a "
               "restart loop.";
    case BOOMERUN_RESTART_WAIT_OUT_OF_RANGE:
        return "The wait for this program to end is not in the range 1 to 3600000 ms.";
    case BOOMERUN_RESTART_SETTLE_OUT_OF_RANGE: return "The settle time is not in the range 0 to 60000 ms.";
    case BOOMERUN_RESTART_LOOP_GUARD_OUT_OF_RANGE:
        return "The loop guard's limit is not in the range 1 to 100, or its window not in the range 1 to 3600000 ms.";
    case BOOMERUN_RESTART_DIRECTORY_NOT_FOUND:
        return "The working directory is not an absolute path to a directory that is there.";
    case BOOMERUN_RESTART_HANDOVER_NOT_WRITTEN: return "The hand-over for Boomerun could not be written.";
    }
    return "Unknown restart status.";
}

}  // extern "C"

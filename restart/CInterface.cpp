#include <boomerun_restart/restart.h>
#include <boomerun_restart/restart.hpp>

#include "common/CallLineRules.h"

#include <cstring>

namespace {

using boomerun::RestartStatus;

namespace rules = common::call_line;
static_assert(rules::maximumProgramLength == 78 && rules::minimumPause == 2 && rules::maximumPause == 20,
              "the status texts name these limits");

boomerun_restart_status statusFor(RestartStatus status)
{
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
    }
    return BOOMERUN_RESTART_NOT_PREPARED;
}

std::string textOrEmpty(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

void copyText(const std::string& text, char* target, size_t size)
{
    if (target == nullptr || size == 0)
        return;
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
}

boomerun_restart_status boomerun_restart_with_options(const boomerun_restart_options* options, char* error_text,
                                                      size_t error_text_size)
{
    // No exception may cross into C.
    try {
        boomerun::RestartOptions restartOptions;
        if (options != nullptr) {
            restartOptions.message = textOrEmpty(options->message);
            restartOptions.visibility =
                options->visible != BOOMERUN_HIDDEN ? boomerun::Visibility::visible : boomerun::Visibility::hidden;
            restartOptions.pause = options->pause;
            restartOptions.program = textOrEmpty(options->program);
            restartOptions.relauncher = textOrEmpty(options->relauncher);
            restartOptions.packageBinDirectory = textOrEmpty(options->package_bindir);
        }
        const boomerun::RestartResult result = boomerun::restart(restartOptions);
        copyText(result.errorText, error_text, error_text_size);
        return statusFor(result.status);
    } catch (...) {
        copyText(boomerun_restart_status_text(BOOMERUN_RESTART_NOT_PREPARED), error_text, error_text_size);
        return BOOMERUN_RESTART_NOT_PREPARED;
    }
}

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
    }
    return "Unknown restart status.";
}

}  // extern "C"

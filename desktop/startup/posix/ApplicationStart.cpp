#include "desktop/startup/ApplicationStart.h"

#include "desktop/startup/DisplayCheck.h"
#include "desktop/startup/posix/StartDeadline.h"
#include "desktop/startup/ThreadStartFailure.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <vector>

namespace desktop {

namespace {

std::string environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string programName;
// Told to the user when Qt ends the start for want of a display or of
// memory; set before the application is made.
std::string unopenedDisplayLine;
std::string memoryShortLine;
// Read on whichever thread a message comes from.
std::atomic<bool> starting = false;
QtMessageHandler previousHandler = nullptr;
std::terminate_handler previousTerminate = nullptr;

// The only fatal message while the application is made is Qt's own when no
// platform could be opened; Qt would abort after it. A thread Qt could not
// start, then or at any later time, would leave it waiting for ever.
void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (starting && type == QtFatalMsg) {
        std::fputs(unopenedDisplayLine.c_str(), stderr);
        std::_Exit(1);
    }
    // Qt tells of a failed system call as a critical message.
    if (type == QtCriticalMsg || type == QtWarningMsg) {
        const std::string text = message.toStdString();
        if (isThreadStartFailure(text)) {
            std::fputs(threadStartFailureLine(programName, text).c_str(), stderr);
            std::_Exit(1);
        }
    }
    previousHandler(type, context, message);
}

// Memory that runs out while the application is made, under a tight limit on
// the address space, throws std::bad_alloc through Qt's libraries, which are
// built without exceptions: the run would end by abort.
[[noreturn]] void handleTermination()
{
    if (starting && std::current_exception()) {
        try {
            std::rethrow_exception(std::current_exception());
        } catch (const std::bad_alloc&) {
            std::fputs(memoryShortLine.c_str(), stderr);
            std::_Exit(1);
        } catch (...) {
        }
    }
    if (previousTerminate)
        previousTerminate();
    std::abort();
}

}  // namespace

std::unique_ptr<QApplication> startApplication(int& argc, char** argv, const std::string& program)
{
    const DisplaySetting setting{
        requestedPlatform(std::vector<std::string>(argv, argv + argc), environmentValue("QT_QPA_PLATFORM")),
        environmentValue("DISPLAY"),
        environmentValue("WAYLAND_DISPLAY"),
        environmentValue("XDG_SESSION_TYPE"),
    };
    const std::string missing = missingDisplay(setting, program);
    if (!missing.empty()) {
        std::fputs(missing.c_str(), stderr);
        return nullptr;
    }
    programName = program;
    unopenedDisplayLine = unopenedDisplay(setting, program);
    memoryShortLine = memoryShortAtStartLine(program);
    previousHandler = qInstallMessageHandler(handleMessage);
    previousTerminate = std::set_terminate(handleTermination);
    starting = true;
    // Made before the application, whose making is where a start hangs.
    auto* deadline = showsOnADisplayServer(setting)
        ? new StartDeadline(stalledStart(setting, program, StartDeadline::stalledBound))
        : nullptr;
    auto application = std::make_unique<QApplication>(argc, argv);
    starting = false;
    if (deadline)
        deadline->endWithTheStartOf(*application);
    return application;
}

}  // namespace desktop

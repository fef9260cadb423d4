#include "relauncher/ui/BoomerunStartup.h"

#include "relauncher/model/CommandLineOption.h"
#include "relauncher/model/RunStart.h"
#include "relauncher/model/StartFailure.h"
#include "relauncher/ui/UnitCall.h"

#include "common/paths/FileExists.h"
#include "common/handover/HandOverFile.h"
#include "common/process/ProcessParameters.h"
#include "common/process/StandardOutputCheck.h"

#include "desktop/startup/AfterFirstPaint.h"
#include "desktop/startup/ApplicationStart.h"
#include "desktop/startup/FontPreload.h"
#include "desktop/icons/ProgramIcon.h"
#include "desktop/printing/TextPrinting.h"

#include "ProgramIdentity.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

constexpr std::chrono::milliseconds launchGrace{100};

// Shows Boomerun's window and runs the application until the window ends it.
// When the window has launched its program, the process ends a moment after
// the window instead of at once: ending unmaps the very libraries the program
// just started is mapping, which holds up its start by a few milliseconds.
// Returns the application's exit status.
int runUntilWindowEnds(QApplication& application, TFormCall& form)
{
    bool launched = false;
    QObject::connect(&form, &TFormCall::programLaunched, &application, [&launched] { launched = true; });
    form.show();
    const int status = application.exec();
    if (launched) {
        QEventLoop grace;
        QTimer::singleShot(launchGrace, &grace, &QEventLoop::quit);
        grace.exec();
    }
    return status;
}

// The hand-over's path, taken from the environment first of all, so that
// nothing started from here (Qt's helpers included) inherits it; then what
// Boomerun knows before its window.
relauncher::RunStart takeRunStart(const std::string& handOverPath)
{
    relauncher::RunStart start;
    std::error_code error;
    start.startDirectory = std::filesystem::current_path(error).string();
    if (handOverPath.empty())
        return start;
    common::HandOverReading reading = common::readHandOverFile(handOverPath);
    if (reading.handOver)
        start.handOver = std::move(reading.handOver);
    else
        std::fputs(relauncher::handOverIgnoredLine(reading.refusal).c_str(), stderr);
    return start;
}

}  // namespace

int runBoomerun(int argc, char* argv[], const std::function<void(TFormCall&)>& windowMade)
{
    const std::string handOverPath = common::takeHandOverPath();
    common::checkStandardOutputAtExit("Boomerun");
    // The call line belongs to Boomerun alone: Qt is given only the program
    // name, so that no parameter can be taken as one of Qt's own options.
    const std::vector<std::string> callParameters = common::processParameters(argc, argv);
    // Answered before any window system is reached, so they work without a display.
    switch (relauncher::commandLineOptionOf(callParameters, common::fileExists)) {
    case relauncher::CommandLineOption::Help:
        std::fputs(relauncher::usageText().c_str(), stdout);
        return 0;
    case relauncher::CommandLineOption::Version:
        std::fputs(relauncher::versionText(BOOMERUN_VERSION).c_str(), stdout);
        return 0;
    case relauncher::CommandLineOption::None:
        break;
    }

    relauncher::RunStart start = takeRunStart(handOverPath);
    desktop::FontPreload fonts;
    char programName[] = "Boomerun";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : programName, nullptr};
    const auto application = desktop::startApplication(qtArgc, qtArgv, programName);
    if (!application)
        return 1;
    QApplication::setApplicationDisplayName(QStringLiteral("Boomerun"));
    QApplication::setApplicationVersion(QStringLiteral(BOOMERUN_VERSION));
    // Before the window exists: a Wayland compositor learns the id when it maps.
    QGuiApplication::setDesktopFileName(QStringLiteral(BOOMERUN_APP_ID));
    fonts.wait();

    auto* form = new TFormCall(callParameters, desktop::defaultPrinter(QStringLiteral("Boomerun Help")),
                               std::move(start));
    // The first look-up in the desktop's icon theme reads the theme's index,
    // and the borderless window shows no icon of its own: the program icon,
    // which the taskbar shows, is looked up once the window has been drawn.
    new desktop::AfterFirstPaint(form, [] {
        QApplication::setWindowIcon(desktop::programIcon(
            QStringLiteral(BOOMERUN_APP_ID), QStringLiteral(":/program-icon"), QStringLiteral("Boomerun.png")));
    });
    if (windowMade)
        windowMade(*form);
    return runUntilWindowEnds(*application, *form);
}

#include "relauncher/BoomerunStartup.h"

#include "relauncher/CommandLineOption.h"
#include "relauncher/RunWindow.h"
#include "relauncher/UnitCall.h"

#include "common/FileExists.h"
#include "common/ProcessParameters.h"

#include "platform/ApplicationStart.h"
#include "platform/FontPreload.h"
#include "platform/ProgramIcon.h"
#include "platform/ThemeIconLookahead.h"
#include "platform/TextPrinting.h"

#include "ProgramIdentity.h"

#include <cstdio>

int runBoomerun(int argc, char* argv[], const std::function<void(TFormCall&)>& windowMade)
{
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

    platform::FontPreload fonts;
    char programName[] = "Boomerun";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : programName, nullptr};
    const auto application = platform::startApplication(qtArgc, qtArgv, programName);
    if (!application)
        return 1;
    // The window's icons are looked up in the theme while the font set-up
    // finishes loading and the window is built: the program icon's look-up
    // (and on X11 the reading of its every size) has begun before the wait.
    platform::ThemeIconLookahead themeIcons;
    QApplication::setApplicationDisplayName(QStringLiteral("Boomerun"));
    QApplication::setApplicationVersion(QStringLiteral(BOOMERUN_VERSION));
    // Before the window exists: a Wayland compositor learns the id when it maps.
    QGuiApplication::setDesktopFileName(QStringLiteral(BOOMERUN_APP_ID));
    QApplication::setWindowIcon(platform::programIcon(
        QStringLiteral(BOOMERUN_APP_ID), QStringLiteral(":/program-icon"), QStringLiteral("Boomerun.png")));
    fonts.wait();

    auto* form = new TFormCall(callParameters, platform::defaultPrinter(QStringLiteral("Boomerun Help")));
    if (windowMade)
        windowMade(*form);
    themeIcons.finish();
    return runWindow(*application, *form);
}

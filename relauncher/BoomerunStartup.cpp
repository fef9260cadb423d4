#include "relauncher/BoomerunStartup.h"

#include "relauncher/RunWindow.h"
#include "relauncher/UnitCall.h"

#include "common/ProcessParameters.h"

#include "platform/ApplicationStart.h"
#include "platform/FontPreload.h"
#include "platform/TextPrinting.h"

int runBoomerun(int argc, char* argv[], const std::function<void(TFormCall&)>& windowMade)
{
    platform::FontPreload fonts;

    // The call line belongs to Boomerun alone: Qt is given only the program
    // name, so that no parameter can be taken as one of Qt's own options.
    const std::vector<std::string> callParameters = common::processParameters(argc, argv);
    char programName[] = "Boomerun";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : programName, nullptr};
    const auto application = platform::startApplication(qtArgc, qtArgv, programName);
    if (!application)
        return 1;
    fonts.wait();
    QApplication::setApplicationDisplayName(QStringLiteral("Boomerun"));

    auto* form = new TFormCall(callParameters, [] {
        return platform::openDefaultPrinter(QStringLiteral("Boomerun Help"));
    });
    if (windowMade)
        windowMade(*form);
    return runWindow(*application, *form);
}

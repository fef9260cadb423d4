// Boomerun's start-up to its first paint: what Boomerun's main does, with a
// good call line (the countdown runs, the pause is far from over at the first
// paint), ending after the first paint.
//
//   boomerun_startup <program to call back>
#include "FirstPaintExit.h"

#include "relauncher/UnitCall.h"

#include "platform/FontPreload.h"
#include "platform/TextPrinting.h"

#include "common/ProcessParameters.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    platform::FontPreload fonts;
    std::vector<std::string> callParameters = common::processParameters(argc, argv);
    callParameters.resize(1);
    callParameters.insert(callParameters.end(), {"0", "1", "20"});
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    fonts.wait();
    QApplication::setApplicationDisplayName(QStringLiteral("Boomerun"));

    auto* form = new TFormCall(callParameters, [] {
        return platform::openDefaultPrinter(QStringLiteral("Boomerun Help"));
    });
    new FirstPaintExit(form);
    form->show();
    return application.exec();
}

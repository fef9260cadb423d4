#include "relauncher/UnitCall.h"

#include "common/ProcessParameters.h"

#include "platform/TextPrinting.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>

namespace {

constexpr std::chrono::milliseconds launchGrace{100};

}  // namespace

int main(int argc, char* argv[])
{
    // The call line belongs to Boomerun alone: Qt is given only the program
    // name, so that no parameter can be taken as one of Qt's own options.
    const std::vector<std::string> callParameters = common::processParameters(argc, argv);
    char programName[] = "Boomerun";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : programName, nullptr};
    QApplication application(qtArgc, qtArgv);
    QApplication::setApplicationDisplayName(QStringLiteral("Boomerun"));

    auto* form = new TFormCall(callParameters, [] {
        return platform::openDefaultPrinter(QStringLiteral("Boomerun Help"));
    });
    bool launched = false;
    QObject::connect(form, &TFormCall::programLaunched, &application, [&launched] { launched = true; });
    form->show();
    const int status = application.exec();
    if (launched) {
        // The window is gone. Ending the process unmaps the very libraries the
        // program just started is mapping, which holds up its start by a few
        // milliseconds: the process ends a moment later instead.
        QEventLoop grace;
        QTimer::singleShot(launchGrace, &grace, &QEventLoop::quit);
        grace.exec();
    }
    return status;
}

/*
 * Shows the form, runs the event loop to its end and, if a launch was reported, waits 100
 * milliseconds in a second loop before returning the first loop's status.
 */
#include "relauncher/RunWindow.h"

#include "relauncher/UnitCall.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>

namespace {

constexpr std::chrono::milliseconds launchGrace{100};

}  // namespace

int runWindow(QApplication& application, TFormCall& form)
{
    bool launched = false;
    // Connected before show() and exec(), so that a launch reported from the event loop is not
    // missed.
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

// Boomerun as it runs, telling when its countdown started: what Boomerun's
// main does, and as soon as the window has been created (its creation switches
// the countdown on near its end) it writes "countdown_started_ns <n>"
// (CLOCK_MONOTONIC) to standard output. It then counts, launches and ends as
// Boomerun does, writing "tick_ns <n>" as each tick arrives.
//
//   boomerun_countdown <call line parameters>
#include "MonotonicClock.h"
#include "TickWatch.h"

#include "relauncher/RunWindow.h"
#include "relauncher/UnitCall.h"

#include "platform/FontPreload.h"
#include "platform/TextPrinting.h"

#include "common/ProcessParameters.h"

#include <QApplication>
#include <QTimer>

#include <unistd.h>

#include <string>

int main(int argc, char* argv[])
{
    platform::FontPreload fonts;
    const std::vector<std::string> callParameters = common::processParameters(argc, argv);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    fonts.wait();
    QApplication::setApplicationDisplayName(QStringLiteral("Boomerun"));

    auto* form = new TFormCall(callParameters, [] {
        return platform::openDefaultPrinter(QStringLiteral("Boomerun Help"));
    });
    const long long countdownStarted = bench::monotonicNs();
    auto* timer = form->findChild<QTimer*>(QStringLiteral("Timer1"));
    if (timer == nullptr || !timer->isActive())
        return 2;
    const std::string line = "countdown_started_ns " + std::to_string(countdownStarted) + "\n";
    const ssize_t written = ::write(STDOUT_FILENO, line.data(), line.size());
    static_cast<void>(written);
    new TickWatch(timer);

    return runWindow(application, *form);
}

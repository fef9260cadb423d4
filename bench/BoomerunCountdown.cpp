// Boomerun as it runs, telling when its countdown started: Boomerun's own
// start-up, and as soon as the window has been created (its creation switches
// the countdown on near its end) it writes "countdown_started_ns <n>"
// (CLOCK_MONOTONIC) to standard output. It then counts, launches and ends as
// Boomerun does, writing "tick_ns <n>" as each tick arrives.
//
//   boomerun_countdown <call line parameters>
#include "MonotonicClock.h"
#include "TickWatch.h"

#include "relauncher/ui/BoomerunStartup.h"
#include "relauncher/ui/UnitCall.h"

#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char* argv[])
{
    return runBoomerun(argc, argv, [](TFormCall& form) {
        const long long countdownStarted = bench::monotonicNs();
        auto* timer = form.findChild<QTimer*>(QStringLiteral("Timer1"));
        if (timer == nullptr || !timer->isActive()) {
            std::fputs("boomerun_countdown: the countdown did not start\n", stderr);
            std::_Exit(2);
        }
        const std::string line = "countdown_started_ns " + std::to_string(countdownStarted) + "\n";
        const ssize_t written = ::write(STDOUT_FILENO, line.data(), line.size());
        static_cast<void>(written);
        new TickWatch(timer);
    });
}

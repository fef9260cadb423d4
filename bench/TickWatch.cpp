/*
 * Filters a timer's events, writing a timestamped line as each tick passes.
 */
#include "TickWatch.h"

#include "MonotonicClock.h"

#include <QEvent>
#include <QTimer>

#include <unistd.h>

#include <string>

// The timer is the parent, so it deletes this object.
TickWatch::TickWatch(QTimer* timer)
    : QObject(timer)
    , timer_(timer)
{
    timer_->installEventFilter(this);
}

bool TickWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == timer_ && event->type() == QEvent::Timer) {
        const std::string line = "tick_ns " + std::to_string(bench::monotonicNs()) + "\n";
        const ssize_t written = ::write(STDOUT_FILENO, line.data(), line.size());
        static_cast<void>(written);
    }
    // The base filter returns false, so the tick still reaches the timer.
    return QObject::eventFilter(watched, event);
}

#include "FirstPaintExit.h"

#include "MonotonicClock.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <string>

FirstPaintExit::FirstPaintExit(QWidget* window)
    : QObject(window)
    , window_(window)
{
    window_->installEventFilter(this);
}

bool FirstPaintExit::eventFilter(QObject* watched, QEvent* event)
{
    // The window's own paint event comes first in a repaint; its children are
    // drawn and the result flushed to the screen before the zero timer runs.
    if (watched == window_ && event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        QTimer::singleShot(0, this, &FirstPaintExit::endNow);
    }
    return QObject::eventFilter(watched, event);
}

void FirstPaintExit::endNow()
{
    const std::string line = "first_paint_ns " + std::to_string(bench::monotonicNs()) + "\n";
    const ssize_t written = ::write(STDOUT_FILENO, line.data(), line.size());
    static_cast<void>(written);
    // Tearing the windows down is no part of showing them.
    ::_exit(0);
}

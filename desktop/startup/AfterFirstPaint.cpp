#include "desktop/startup/AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace desktop {

AfterFirstPaint::AfterFirstPaint(QWidget* window, std::function<void()> work)
    : QObject(window), window_(window), work_(std::move(work))
{
    window_->installEventFilter(this);
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    // The window's own paint event comes first in a repaint; its children are
    // drawn and the whole handed to the screen before a zero timer runs.
    if (watched == window_ && event->type() == QEvent::Paint) {
        window_->removeEventFilter(this);
        QTimer::singleShot(0, this, &AfterFirstPaint::run);
    }
    return QObject::eventFilter(watched, event);
}

void AfterFirstPaint::run()
{
    std::exchange(work_, {})();
    deleteLater();
}

}  // namespace desktop

#include "desktop/forms/WheelRouting.h"

#include <QApplication>
#include <QWheelEvent>

#include <utility>

namespace desktop {

WheelRouting::WheelRouting(QWidget* window) : QObject(window), window_(window)
{
    // The turn is taken before the control under the pointer sees it.
    qApp->installEventFilter(this);
}

void WheelRouting::routeOver(QWidget* area)
{
    areas_.emplace_back(area);
}

void WheelRouting::handleNotches(QWidget* control, std::function<void()> up, std::function<void()> down)
{
    handlers_.push_back({control, std::move(up), std::move(down)});
}

bool WheelRouting::routes(const QWidget* widget) const
{
    for (const QPointer<QWidget>& area : areas_)
        if (area != nullptr && (area == widget || area->isAncestorOf(widget)))
            return true;
    return false;
}

const WheelRouting::NotchHandlers* WheelRouting::handlersOf(const QWidget* control) const
{
    for (const NotchHandlers& handlers : handlers_)
        if (handlers.control == control)
            return &handlers;
    return nullptr;
}

void WheelRouting::runNotches(const NotchHandlers& handlers, int turn)
{
    for (int notches = notches_.add(turn); notches != 0;) {
        if (notches > 0) {
            handlers.up();
            --notches;
        } else {
            handlers.down();
            ++notches;
        }
    }
}

void WheelRouting::route(const QWheelEvent& wheel)
{
    for (QWidget* receiver = window_->focusWidget(); receiver != nullptr; receiver = receiver->parentWidget()) {
        if (const NotchHandlers* handlers = handlersOf(receiver)) {
            runNotches(*handlers, wheel.angleDelta().y());
            return;
        }
        // The parts of a control with handlers (a box's viewport) leave the
        // turn to it.
        if (handlersOf(receiver->parentWidget()) != nullptr)
            continue;
        // Qt passes a turn it did not get from the system to one control
        // only, so the way up the parents is walked here.
        QWheelEvent turn(receiver->mapFromGlobal(wheel.globalPosition()), wheel.globalPosition(), wheel.pixelDelta(),
                         wheel.angleDelta(), wheel.buttons(), wheel.modifiers(), wheel.phase(), wheel.inverted(),
                         wheel.source());
        routing_ = true;
        QCoreApplication::sendEvent(receiver, &turn);
        routing_ = false;
        if (turn.isAccepted() || receiver->isWindow() || receiver->testAttribute(Qt::WA_NoMousePropagation))
            return;
    }
}

bool WheelRouting::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel || routing_ || !watched->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(watched);
    if (widget->window() != window_ || !routes(widget))
        return false;
    route(*static_cast<const QWheelEvent*>(event));
    return true;
}

}  // namespace desktop

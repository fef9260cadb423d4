#pragma once

#include "desktop/forms/WheelNotches.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QWheelEvent;

namespace desktop {

// Delivers the mouse wheel as the desktop the programs were made for does:
// over the areas routed here a turn goes to the control with the keyboard
// focus and up through its parents, wherever the pointer is. A control that
// handles notches here takes them when they reach it, that is while the focus
// is on it or inside it: each whole notch runs its handler once, and the parts
// of a notch that fine wheels report add up until they make one.
class WheelRouting : public QObject {
public:
    // How far one notch moves a scrolling text.
    static constexpr int notchDistance = 20;

    // Routes the turns meant for the window's controls; owned by the window.
    explicit WheelRouting(QWidget* window);

    // Turns over the area, or anything inside it, follow the focus.
    void routeOver(QWidget* area);

    // The control's handlers for a notch away from the user (up) and towards
    // the user (down). Its own handling of the wheel never runs.
    void handleNotches(QWidget* control, std::function<void()> up, std::function<void()> down);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct NotchHandlers {
        QPointer<QWidget> control;
        std::function<void()> up;
        std::function<void()> down;
    };

    bool routes(const QWidget* widget) const;
    const NotchHandlers* handlersOf(const QWidget* control) const;
    void runNotches(const NotchHandlers& handlers, int turn);
    void route(const QWheelEvent& wheel);

    QWidget* window_;
    std::vector<QPointer<QWidget>> areas_;
    std::vector<NotchHandlers> handlers_;
    WheelNotches notches_;
    // Set while a turn travels from the focused control up its parents.
    bool routing_ = false;
};

}  // namespace desktop

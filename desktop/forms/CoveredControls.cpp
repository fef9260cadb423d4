/*
 * Withdraws the focus policy of controls beneath shown higher panels and restores it later. A
 * panel's show, hide, move, resize or restacking event runs update, which checks the controls of
 * all registered panels again, since a change to one panel can cover or uncover controls of
 * another. withheld_ holds the original policy of each control withdrawn.
 */
#include "desktop/forms/CoveredControls.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace desktop {

CoveredControls::CoveredControls(QWidget* stack) : QObject(stack), stack_(stack) {}

void CoveredControls::addPanel(QWidget* panel)
{
    panels_.push_back(panel);
    panel->installEventFilter(this);
    update();
}

bool CoveredControls::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ZOrderChange:
        update();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// Whether a shown panel stacked above the control's own panel overlaps it.
// Siblings are stacked in the order of their parent's children, the last
// one on top.
bool CoveredControls::covered(const QWidget& control, const QWidget& panel) const
{
    const QObjectList& stack = stack_->children();
    const auto level = [&stack](const QWidget* widget) { return stack.indexOf(widget); };
    // Both rectangles are in the stack's coordinates: the control is mapped to them, and a panel's
    // geometry is already relative to its parent.
    const QRect area(control.mapTo(stack_, QPoint(0, 0)), control.size());
    return std::any_of(panels_.begin(), panels_.end(), [&](const QWidget* above) {
        // isVisibleTo tells whether the panel would show once the stack does, so the answer holds
        // before the window opens.
        return above != &panel && above->isVisibleTo(stack_) && level(above) > level(&panel)
               && above->geometry().intersects(area);
    });
}

void CoveredControls::update()
{
    for (QWidget* panel : panels_) {
        for (QWidget* control : panel->findChildren<QWidget*>()) {
            const bool isWithheld = withheld_.contains(control);
            // A control that takes no focus by itself is passed over, but a withheld one also has
            // NoFocus by now and must go on to be restored.
            if (!isWithheld && control->focusPolicy() == Qt::NoFocus)
                continue;
            const bool isCovered = covered(*control, *panel);
            if (isCovered && !isWithheld) {
                withheld_.insert(control, control->focusPolicy());
                control->setFocusPolicy(Qt::NoFocus);
                if (control->hasFocus())
                    control->clearFocus();
            } else if (!isCovered && isWithheld) {
                control->setFocusPolicy(withheld_.take(control));
            }
        }
    }
}

}  // namespace desktop

/*
 * Accepts both mouse events so that they stop at the label, and judges a click at the release.
 */
#include "relauncher/ClickLabel.h"

#include <QMouseEvent>

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // Qt sends the release to the widget that took the press, even when the pointer has left it,
    // hence the position check.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

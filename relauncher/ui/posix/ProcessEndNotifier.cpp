/*
 * Turns the end of a process, seen through its pidfd, into an ended() signal from Qt's event loop.
 */
#include "relauncher/ui/ProcessEndNotifier.h"

#include <QSocketNotifier>

ProcessEndNotifier::ProcessEndNotifier(std::intptr_t waitHandle, QObject* parent) : QObject(parent)
{
    // A pidfd becomes readable when its process ends.
    auto* notifier = new QSocketNotifier(static_cast<qintptr>(waitHandle), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
        // The pidfd stays readable from then on, so a notifier left enabled would fire again and
        // again.
        notifier->setEnabled(false);
        emit ended();
    });
}

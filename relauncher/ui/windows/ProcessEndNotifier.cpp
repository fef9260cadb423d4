#include "relauncher/ui/ProcessEndNotifier.h"

#include <QWinEventNotifier>

#include <windows.h>

ProcessEndNotifier::ProcessEndNotifier(std::intptr_t waitHandle, QObject* parent) : QObject(parent)
{
    // A process handle is signalled when its process ends.
    auto* notifier = new QWinEventNotifier(reinterpret_cast<HANDLE>(waitHandle), this);
    connect(notifier, &QWinEventNotifier::activated, this, [this, notifier] {
        notifier->setEnabled(false);
        emit ended();
    });
}

#pragma once

#include <QObject>

#include <cstdint>

// Tells the event loop's owner when a process ends, from the handle that
// common/ gives for it (Linux: a pidfd, watched by a QSocketNotifier;
// Windows: a process handle, watched by a QWinEventNotifier). No waiting, no
// polling: the loop is woken by the end itself.
class ProcessEndNotifier : public QObject {
    Q_OBJECT

public:
    ProcessEndNotifier(std::intptr_t waitHandle, QObject* parent);

signals:
    // Once, when the process has ended.
    void ended();
};

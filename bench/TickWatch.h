#pragma once

#include <QObject>

class QTimer;

// Notes the moment each tick of a timer is delivered, before the timer's own
// handlers run, and writes it (CLOCK_MONOTONIC, in nanoseconds) to standard
// output as "tick_ns <n>".
class TickWatch : public QObject {
public:
    explicit TickWatch(QTimer* timer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer* timer_;
};

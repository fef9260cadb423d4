#pragma once

#include <QObject>

class QWidget;

// Ends the process as soon as a window's first paint has been drawn and handed
// to the screen, so that the time a program takes to end is the time it takes
// to show its window. Before ending it writes the moment (CLOCK_MONOTONIC, in
// nanoseconds) to standard output as "first_paint_ns <n>".
class FirstPaintExit : public QObject {
public:
    explicit FirstPaintExit(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void endNow();

    QWidget* window_;
    bool painted_ = false;
};

#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace desktop {

// Runs a piece of work once, from the event loop, right after a window has
// been drawn for the first time: for what the first paint does not show, so
// that it costs the window nothing before it appears. The work is dropped with
// the window when the window is never drawn.
class AfterFirstPaint final : public QObject {
public:
    // Owned by the window.
    AfterFirstPaint(QWidget* window, std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run();

    QWidget* window_;
    std::function<void()> work_;
};

}  // namespace desktop

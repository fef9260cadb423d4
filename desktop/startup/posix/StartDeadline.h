#pragma once

#include <QObject>

#include <chrono>
#include <string>

class QApplication;

namespace desktop {

// A start can hang inside the libraries beneath Qt, where no message tells
// of it: a display that accepts the connection and never answers, or a reply
// that libxcb waits for after memory ran out under an address-space limit.
// The caller, told that the restart began, would wait for a window that never
// comes. Made before the application, the deadline ends the program with one
// line on standard error and status 1 once the start has waited its bound
// without progress (StartStall). The start ends, and the deadline with it,
// when the event loop first runs, the window made and shown. It runs on a
// timer signal, as no thread may be left to run it; one at a time.
class StartDeadline final : public QObject {
public:
    // Long enough that a display slow to answer on a loaded machine is
    // waited for.
    static constexpr std::chrono::seconds stalledBound{10};

    explicit StartDeadline(const std::string& stalledLine);
    ~StartDeadline() override;
    StartDeadline(const StartDeadline&) = delete;
    StartDeadline& operator=(const StartDeadline&) = delete;

    // From now on owned by the application, and ended when its event loop
    // first runs.
    void endWithTheStartOf(QApplication& application);
};

}  // namespace desktop

#pragma once

#include <string>
#include <sys/types.h>

namespace testing_support {

// A virtual X display of the test's own (Xvfb on a free display number) with
// a session bus address of its own that leads nowhere, so that no program on
// it reaches or autolaunches a bus. Stopped by its process id when it goes.
class PrivateDisplay {
public:
    // folder: a private folder of the test's, where the bus address points.
    explicit PrivateDisplay(const std::string& folder);
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool started() const { return !display_.empty(); }
    // ":N", for DISPLAY.
    const std::string& display() const { return display_; }
    // For DBUS_SESSION_BUS_ADDRESS.
    const std::string& sessionBusAddress() const { return sessionBusAddress_; }

private:
    pid_t server_ = -1;
    std::string display_;
    std::string sessionBusAddress_;
};

}  // namespace testing_support

#pragma once

#include <string>

// Where the program chooser puts its choice: the main window, which stores the
// value, shows it in its field (the field's change rule runs) and recomposes
// the call string. The chooser knows nothing more of the main window.
class CallValueSink {
public:
    virtual ~CallValueSink() = default;

    virtual void setProgramToCall(const std::string& path) = 0;
    virtual void setProgramToCallBack(const std::string& path) = 0;

protected:
    CallValueSink() = default;
    CallValueSink(const CallValueSink&) = default;
    CallValueSink& operator=(const CallValueSink&) = default;
};

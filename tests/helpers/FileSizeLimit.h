#pragma once

#include <sys/resource.h>

// While it lives no file may grow past the limit. A write beyond it fails, or
// raises SIGXFSZ when that signal has its default action, which ends the
// process; the limit takes the signal's action to use meanwhile.
class FileSizeLimit {
public:
    FileSizeLimit(rlim_t bytes, void (*signalAction)(int));
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return active_; }

private:
    rlimit previous_{};
    void (*previousAction_)(int) = nullptr;
    bool active_ = false;
};

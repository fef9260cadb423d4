#pragma once

#include <sys/types.h>

// While it lives, the calling thread's file accesses are checked as those of
// an ordinary user, so permission bits stop them even when the tests run as
// root. Outside root it changes nothing: permission bits already apply.
class UnprivilegedFileAccess {
public:
    UnprivilegedFileAccess();
    ~UnprivilegedFileAccess();
    UnprivilegedFileAccess(const UnprivilegedFileAccess&) = delete;
    UnprivilegedFileAccess& operator=(const UnprivilegedFileAccess&) = delete;

    // Whether permission bits now apply to this thread.
    bool active() const { return active_; }

private:
    uid_t previousUid_ = 0;
    bool switched_ = false;
    bool active_ = false;
};

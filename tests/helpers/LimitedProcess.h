#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// A resource limit as setrlimit takes it (RLIMIT_AS, RLIMIT_NPROC, ...), the
// same soft and hard.
struct ResourceLimit {
    int resource;
    rlim_t value;
};

// How the program is started besides its limit.
struct LimitedStart {
    // The program's path, then its arguments.
    std::vector<std::string> arguments;
    // Variables set for it (a value) or removed (none); the rest is the test's own.
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    // The file its standard error goes to; the test's own when empty.
    std::string errorFile;
    // When the test runs as root, the program runs as this user instead, as
    // root is not held to every limit.
    std::optional<uid_t> userInsteadOfRoot;
};

// A program started under a resource limit, stopped and reaped by its id when
// it goes out of scope if it has not ended. Everything the started process
// does before it runs the program is prepared beforehand, so the child only
// makes system calls.
class LimitedProcess {
public:
    LimitedProcess(const LimitedStart& start, ResourceLimit limit);
    ~LimitedProcess();
    LimitedProcess(const LimitedProcess&) = delete;
    LimitedProcess& operator=(const LimitedProcess&) = delete;

    bool started() const { return pid_ > 0 && pidfd_ >= 0; }

    // Waits up to the time for the process to end; returns whether it did,
    // with its wait status in status().
    bool waitForEnd(std::chrono::milliseconds time);
    void terminate() const;
    int status() const { return status_; }

private:
    pid_t pid_ = -1;
    int pidfd_ = -1;
    int status_ = 0;
    bool ended_ = false;
};

}  // namespace testing_support

#pragma once

#include <string>

namespace testing_support {

// Puts the process back into the current directory it had when the guard was
// made, for tests that open directories (which changes it).
class CurrentDirectoryGuard {
public:
    CurrentDirectoryGuard();
    ~CurrentDirectoryGuard();
    CurrentDirectoryGuard(const CurrentDirectoryGuard&) = delete;
    CurrentDirectoryGuard& operator=(const CurrentDirectoryGuard&) = delete;

    const std::string& saved() const { return saved_; }

private:
    std::string saved_;
};

// The process's current directory as raw 8-bit text (on Windows in the
// system code page), empty when it cannot be told.
std::string currentDirectoryNow();

}  // namespace testing_support

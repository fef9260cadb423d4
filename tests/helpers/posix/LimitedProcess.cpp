/*
 * Starts a program in a forked child under a resource limit, with a changed environment and, on
 * request, another user and an error file. Strings, pointer arrays and the file are prepared
 * before the fork, leaving the child only system calls to make. The destructor kills and collects
 * a child that waitForEnd has not already collected.
 */
#include "LimitedProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

extern char** environ;

namespace testing_support {

namespace {

// The test's environment with the start's changes made.
std::vector<std::string> environmentFor(const LimitedStart& start)
{
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable)
        variables.emplace_back(*variable);
    for (const auto& [name, value] : start.environment) {
        // The name is compared together with its "=": a change to PATH removes "PATH=/bin" but
        // keeps "PATHS=x". A change without a value only removes.
        std::erase_if(variables, [&name](const std::string& variable) {
            return variable.compare(0, name.size() + 1, name + "=") == 0;
        });
        if (value)
            variables.push_back(name + "=" + *value);
    }
    return variables;
}

// The pointers lead into the strings themselves, so texts must outlive them and stay unmodified.
std::vector<char*> pointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

LimitedProcess::LimitedProcess(const LimitedStart& start, ResourceLimit limit)
{
    if (start.arguments.empty())
        return;
    std::vector<std::string> arguments = start.arguments;
    std::vector<std::string> variables = environmentFor(start);
    const std::vector<char*> argv = pointersTo(arguments);
    const std::vector<char*> envp = pointersTo(variables);
    int errors = -1;
    if (!start.errorFile.empty()) {
        errors = ::open(start.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (errors < 0)
            return;
    }
    const bool asAnotherUser = start.userInsteadOfRoot && ::geteuid() == 0;
    const uid_t user = start.userInsteadOfRoot.value_or(0);
    const rlimit limits{limit.value, limit.value};

    pid_ = ::fork();
    if (pid_ == 0) {
        if (errors >= 0 && ::dup2(errors, STDERR_FILENO) < 0)
            ::_exit(127);
        // The group changes first, because after setuid the child would no longer have the right
        // to change it.
        if (asAnotherUser && (::setgid(user) != 0 || ::setuid(user) != 0))
            ::_exit(127);
        if (::setrlimit(limit.resource, &limits) != 0)
            ::_exit(127);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    if (errors >= 0)
        ::close(errors);
    if (pid_ > 0)
        pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
}

LimitedProcess::~LimitedProcess()
{
    if (!ended_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (pidfd_ >= 0)
        ::close(pidfd_);
}

bool LimitedProcess::waitForEnd(std::chrono::milliseconds time)
{
    pollfd ended{pidfd_, POLLIN, 0};
    // The pidfd becomes readable when the child ends, so the waitpid below does not block. On a
    // timeout the child keeps running and can be waited for again.
    if (::poll(&ended, 1, static_cast<int>(time.count())) != 1)
        return false;
    ended_ = ::waitpid(pid_, &status_, 0) == pid_;
    return ended_;
}

void LimitedProcess::terminate() const
{
    ::kill(pid_, SIGTERM);
}

}  // namespace testing_support

// A program of the end-to-end test's own, built against the installed
// package in C++14. Every start appends one line to the file $RESTARTABLE_LOG:
// its version, then its arguments. With $RESTARTABLE_STATE_LOG set it also
// appends there, as it starts, "start <pid> <ns> restarted <0|1> child
// <set|unset> directory <dir>" (the monotonic clock; whether it was started
// as a restart; whether a program it starts sees BOOMERUN_RESTARTED; the
// directory it runs in), and "end <pid> <ns>" as it ends.
//
// With --restart it restarts itself through the library (hidden, the
// shortest pause, no arguments): at once, or, with --when-told FIFO, once a
// line comes through that named pipe (so the test can replace the program's
// file meanwhile); --relauncher PATH names Boomerun; --keep-arguments hands
// over the arguments it was started with (the library's default), and
// --linger MS keeps it running that long after the restart was accepted, as
// a program slow to close. Other arguments are only logged. An instance that
// was started as a restart does not restart again. A refused restart prints
// its text and whether anything was started, and ends with status 1.

#include <boomerun_restart/restart.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

void logStart(int argc, char** argv)
{
    const char* log = std::getenv("RESTARTABLE_LOG");
    if (log == nullptr)
        return;
    std::ofstream out(log, std::ios::app);
    out << "version " << RESTARTABLE_VERSION;
    for (int index = 0; index < argc; ++index)
        out << " [" << argv[index] << "]";
    out << '\n';
}

void logState(const char* event, const std::string& details = std::string())
{
    const char* log = std::getenv("RESTARTABLE_STATE_LOG");
    if (log == nullptr)
        return;
    const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
    std::ofstream(log, std::ios::app) << event << ' ' << ::getpid() << ' ' << now << details << '\n';
}

// Whether a program this one starts finds BOOMERUN_RESTARTED in its
// environment (printenv ends with status 0 only then).
bool childSeesTheMark()
{
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char program[] = "/usr/bin/printenv";
    char variable[] = "BOOMERUN_RESTARTED";
    char* argv[] = {program, variable, nullptr};
    pid_t child = 0;
    int status = 1;
    const bool started = ::posix_spawn(&child, program, &actions, nullptr, argv, environ) == 0;
    ::posix_spawn_file_actions_destroy(&actions);
    return started && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string currentDirectory()
{
    std::vector<char> buffer(4096);
    return ::getcwd(buffer.data(), buffer.size()) != nullptr ? buffer.data() : "";
}

int finish(int status)
{
    logState("end");
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    logStart(argc, argv);
    const bool restarted = boomerun::wasRestarted();
    if (std::getenv("RESTARTABLE_STATE_LOG") != nullptr)
        logState("start", std::string(" restarted ") + (restarted ? "1" : "0") + " child "
                 + (childSeesTheMark() ? "set" : "unset") + " directory " + currentDirectory());
    if (restarted || argc < 2 || std::string(argv[1]) != "--restart")
        return finish(0);

    boomerun::RestartOptions options;
    options.visibility = boomerun::Visibility::hidden;
    options.pause = 2;
    options.replaceArguments = true;
    long linger = 0;
    for (int index = 2; index < argc; ++index) {
        const std::string option = argv[index];
        const bool valued = index + 1 < argc;
        if (option == "--keep-arguments") {
            options.replaceArguments = false;
        } else if (option == "--relauncher" && valued) {
            options.relauncher = argv[++index];
        } else if (option == "--when-told" && valued) {
            std::string line;
            std::getline(std::ifstream(argv[++index]), line);
        } else if (option == "--linger" && valued) {
            linger = std::atol(argv[++index]);
        }
    }

    const boomerun::RestartResult result = boomerun::restart(options);
    if (!result) {
        const bool nothingStarted = ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
        std::cerr << "refused: " << result.errorText << '\n'
                  << (nothingStarted ? "nothing was started" : "a process was started") << '\n';
        return finish(1);
    }
    // A program that takes its time to close after asking.
    std::this_thread::sleep_for(std::chrono::milliseconds(linger));
    return finish(0);
}

// A program of the end-to-end test's own, built against the installed
// package in C++14. Every start appends one line to the file $RESTARTABLE_LOG:
// its version, then its arguments. With --restart it restarts itself through
// the library (hidden, the shortest pause): at once, or, with
// --when-told FIFO, once a line comes through that named pipe (so the test can
// replace the program's file meanwhile); --relauncher PATH names Boomerun.
// A refused restart prints its text and whether anything was started, and
// ends with status 1.

#include <boomerun_restart/restart.hpp>

#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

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

}  // namespace

int main(int argc, char** argv)
{
    logStart(argc, argv);
    if (argc < 2 || std::string(argv[1]) != "--restart")
        return 0;

    boomerun::RestartOptions options;
    options.visibility = boomerun::Visibility::hidden;
    options.pause = 2;
    for (int index = 2; index + 1 < argc; index += 2) {
        const std::string option = argv[index];
        if (option == "--relauncher") {
            options.relauncher = argv[index + 1];
        } else if (option == "--when-told") {
            std::string line;
            std::getline(std::ifstream(argv[index + 1]), line);
        }
    }

    const boomerun::RestartResult result = boomerun::restart(options);
    if (!result) {
        const bool nothingStarted = ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
        std::cerr << "refused: " << result.errorText << '\n'
                  << (nothingStarted ? "nothing was started" : "a process was started") << '\n';
        return 1;
    }
    return 0;
}

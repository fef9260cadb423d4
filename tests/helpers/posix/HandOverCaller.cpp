// A program that restarts itself the way the restart library does, for the
// end-to-end tests: it writes a hand-over naming itself, starts Boomerun
// with the hand-over's path in Boomerun's environment alone, and then ends
// after the given delay, or never: then it outlives Boomerun, collects it and
// writes its exit status to "<hand-over file>.status".
//
//   handover_caller <boomerun> <hand-over file> <delay ms | never> <wait ms>
//                   <settle ms> <directory> <n> <n call-line values> <arguments...>
//
// Boomerun's process id goes to "<hand-over file>.boomerun". The program
// Boomerun starts learns this caller's id from RECORDER_WATCH_PID, so the
// recorder can note whether the caller was still running.

#include "common/handover/HandOver.h"
#include "common/process/OldInstance.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

bool writeFile(const std::string& path, const std::string& bytes, bool exclusive)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (exclusive ? O_EXCL : O_TRUNC), 0600);
    if (fd < 0)
        return false;
    const bool whole = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    return ::close(fd) == 0 && whole;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 8) {
        std::fputs("usage: handover_caller <boomerun> <hand-over file> <delay ms|never> <wait ms> <settle ms> "
                   "<directory> <n> <call line...> <arguments...>\n",
                   stderr);
        return 2;
    }
    const std::string boomerun = argv[1];
    const std::string handOverFile = argv[2];
    const std::string delay = argv[3];
    const int callLineCount = std::atoi(argv[7]);
    if (callLineCount < 0 || 8 + callLineCount > argc)
        return 2;

    common::HandOver handOver;
    handOver.callerPid = ::getpid();
    handOver.callerStart = common::processStartMark(::getpid());
    handOver.waitMilliseconds = std::atoll(argv[4]);
    handOver.settleMilliseconds = std::atoll(argv[5]);
    handOver.workingDirectory = argv[6];
    for (int index = 8 + callLineCount; index < argc; ++index)
        handOver.arguments.emplace_back(argv[index]);
    if (!writeFile(handOverFile, common::encodeHandOver(handOver), true))
        return 3;

    std::vector<std::string> arguments {boomerun};
    for (int index = 8; index < 8 + callLineCount; ++index)
        arguments.emplace_back(argv[index]);
    std::vector<char*> argumentPointers;
    for (std::string& argument : arguments)
        argumentPointers.push_back(argument.data());
    argumentPointers.push_back(nullptr);

    // The hand-over reaches Boomerun alone, never this program's own environment.
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable)
        variables.emplace_back(*variable);
    variables.push_back("BOOMERUN_HANDOVER=" + handOverFile);
    variables.push_back("RECORDER_WATCH_PID=" + std::to_string(::getpid()));
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);

    pid_t boomerunPid = 0;
    if (::posix_spawn(&boomerunPid, boomerun.c_str(), nullptr, nullptr, argumentPointers.data(),
                      environment.data()) != 0)
        return 4;
    if (!writeFile(handOverFile + ".boomerun", std::to_string(boomerunPid), false))
        return 5;

    // The restarting program's own shutdown, which Boomerun must wait out.
    if (delay == "never") {
        int status = 0;
        if (::waitpid(boomerunPid, &status, 0) != boomerunPid)
            return 6;
        const std::string ended = WIFEXITED(status) ? std::to_string(WEXITSTATUS(status)) : "signal";
        return writeFile(handOverFile + ".status", ended, false) ? 0 : 5;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoll(delay.c_str())));
    return 0;
}

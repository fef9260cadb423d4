#include "restart/search/RelauncherAnswer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace boomerun {

namespace {

constexpr int answerMilliseconds = 5000;
constexpr std::size_t longestAnswer = 4096;

long long monotonicMilliseconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// The program's standard output until it closes it, it has said enough, or
// the time is up; the program is ended if it is still running then.
std::string versionAnswer(const std::string& relauncher, std::string& failure)
{
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0) {
        failure = std::strerror(errno);
        return {};
    }
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addchdir_np(&actions, "/");
    std::string program = relauncher;
    std::string option = "--version";
    char* argv[] = {program.data(), option.data(), nullptr};
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, relauncher.c_str(), &actions, nullptr, argv, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (spawned != 0) {
        ::close(output[0]);
        failure = std::strerror(spawned);
        return {};
    }

    std::string answer;
    const long long deadline = monotonicMilliseconds() + answerMilliseconds;
    for (;;) {
        const long long left = deadline - monotonicMilliseconds();
        pollfd ready {output[0], POLLIN, 0};
        if (answer.size() >= longestAnswer)
            break;
        if (left <= 0 || ::poll(&ready, 1, static_cast<int>(left)) == 0) {
            failure = "did not answer --version within " + std::to_string(answerMilliseconds / 1000) + " s";
            break;
        }
        char buffer[512];
        const ssize_t got = ::read(output[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(output[0]);
    // Only the program this call started, by its own id.
    ::kill(child, SIGKILL);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    return answer;
}

}  // namespace

std::string relauncherRefusal(const std::string& relauncher)
{
    std::string failure;
    const std::string answer = versionAnswer(relauncher, failure);
    if (!failure.empty())
        return failure;
    return versionAnswerRefusal(answer, BOOMERUN_RESTART_VERSION_MAJOR);
}

}  // namespace boomerun

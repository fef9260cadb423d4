// Both programs started where there is no display: each must say so in one
// line on standard error and end with status 1, not abort.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

struct Ending {
    bool ended = false;
    int status = 0;
    std::string errorOutput;
};

// Runs a program with the environment of this process less the variables
// that name a platform or a display, plus the given entries; collects its
// standard error until it ends.
Ending runWithoutDisplay(const char* program, const std::vector<std::string>& arguments,
    const std::vector<std::string>& entries)
{
    const std::vector<std::string> dropped{"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "XDG_SESSION_TYPE="};
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        bool keep = true;
        for (const std::string& name : dropped)
            keep = keep && std::strncmp(*entry, name.c_str(), name.size()) != 0;
        if (keep)
            environment.emplace_back(*entry);
    }
    environment.insert(environment.end(), entries.begin(), entries.end());
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    std::vector<std::string> argumentTexts{program};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : argumentTexts)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int errorPipe[2];
    Ending ending;
    if (::pipe(errorPipe) != 0)
        return ending;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errorPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, errorPipe[0]);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(errorPipe[1]);
    if (spawned != 0) {
        ::close(errorPipe[0]);
        return ending;
    }

    // The pipe closes when the program ends; a program that stays is ended.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable{errorPipe[0], POLLIN, 0};
        if (left <= 0ms || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0)
            break;
        char buffer[4096];
        const ssize_t got = ::read(errorPipe[0], buffer, sizeof buffer);
        if (got <= 0) {
            ending.ended = true;
            break;
        }
        ending.errorOutput.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(errorPipe[0]);
    if (!ending.ended)
        ::kill(pid, SIGKILL);
    ::waitpid(pid, &ending.status, 0);
    return ending;
}

// A display number no X server listens on, neither on a socket file nor on an
// abstract socket.
std::string unusedDisplay()
{
    std::string sockets;
    std::ifstream unixSockets("/proc/net/unix");
    sockets.assign(std::istreambuf_iterator<char>(unixSockets), std::istreambuf_iterator<char>());
    for (int number = 1000;; ++number) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        if (!std::filesystem::exists(socket) && sockets.find(socket + "\n") == std::string::npos)
            return ":" + std::to_string(number);
    }
}

struct Program {
    const char* name;
    const char* path;
    std::vector<std::string> arguments;
};

const Program programs[] = {
    // Boomerun with a good call line: it would count the pause and launch.
    {"Boomerun", BOOMERUN_PATH, {BOOMPROBE_PATH, "0", "1", "2"}},
    {"Boomprobe", BOOMPROBE_PATH, {}},
};

TEST(NoDisplay, EachProgramSaysSoInOneLineAndEndsWithStatusOne)
{
    const std::vector<std::vector<std::string>> settings{
        {},
        {"QT_QPA_PLATFORM=xcb"},
        {"DISPLAY="},
    };
    for (const Program& program : programs) {
        for (const auto& setting : settings) {
            SCOPED_TRACE(std::string(program.name) + (setting.empty() ? "" : " with " + setting.front()));
            const Ending ending = runWithoutDisplay(program.path, program.arguments, setting);
            ASSERT_TRUE(ending.ended) << "still running";
            ASSERT_TRUE(WIFEXITED(ending.status)) << "ended by signal " << WTERMSIG(ending.status);
            EXPECT_EQ(WEXITSTATUS(ending.status), 1);
            const std::string& line = ending.errorOutput;
            EXPECT_EQ(line.rfind(std::string(program.name) + ": ", 0), 0u) << line;
            EXPECT_NE(line.find("DISPLAY=:0"), std::string::npos) << line;
            ASSERT_FALSE(line.empty());
            EXPECT_EQ(line.find('\n'), line.size() - 1) << "more than one line: " << line;
        }
    }
}

TEST(NoDisplay, ADisplayThatIsNotThereEndsWithStatusOne)
{
    // A display no server has; Qt says why it failed, the last line is ours.
    const std::string display = unusedDisplay();
    for (const Program& program : programs) {
        SCOPED_TRACE(program.name);
        const Ending ending = runWithoutDisplay(program.path, program.arguments, {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display});
        ASSERT_TRUE(ending.ended) << "still running";
        ASSERT_TRUE(WIFEXITED(ending.status)) << "ended by signal " << WTERMSIG(ending.status);
        EXPECT_EQ(WEXITSTATUS(ending.status), 1);
        const std::string& output = ending.errorOutput;
        const std::size_t lastLine = output.rfind('\n', output.size() >= 2 ? output.size() - 2 : 0);
        const std::string line = output.substr(lastLine == std::string::npos ? 0 : lastLine + 1);
        EXPECT_EQ(line.rfind(std::string(program.name) + ": ", 0), 0u) << output;
        EXPECT_NE(line.find("DISPLAY=" + display), std::string::npos) << output;
    }
}

TEST(NoDisplay, PlatformsThatNeedNoDisplayStillStart)
{
    // Boomerun counts its short pause on the offscreen platform, starts the
    // program and ends.
    const Ending boomerun = runWithoutDisplay(BOOMERUN_PATH, {"/bin/true", "0", "1", "2"}, {"QT_QPA_PLATFORM=offscreen"});
    ASSERT_TRUE(boomerun.ended) << "still running";
    ASSERT_TRUE(WIFEXITED(boomerun.status));
    EXPECT_EQ(WEXITSTATUS(boomerun.status), 0) << boomerun.errorOutput;
}

}  // namespace

#include "common/process/Launch.h"

#include "common/process/CommandLine.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string_view>

extern char** environ;

namespace common {

namespace {

// The started program is detached from its starter: a session of its own,
// default signal handling and an empty mask, standard streams on /dev/null and
// no other inherited descriptor, so it outlives the starter cleanly.
class DetachedSpawn {
public:
    DetachedSpawn()
    {
        ok_ = ::posix_spawnattr_init(&attributes_) == 0;
        if (!ok_)
            return;
        attributesReady_ = true;
        ok_ = ::posix_spawn_file_actions_init(&actions_) == 0;
        if (!ok_)
            return;
        actionsReady_ = true;

        sigset_t allSignals;
        sigset_t noSignals;
        ::sigfillset(&allSignals);
        ::sigemptyset(&noSignals);
        ok_ = ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF |
                                                           POSIX_SPAWN_SETSIGMASK) == 0 &&
              ::posix_spawnattr_setsigdefault(&attributes_, &allSignals) == 0 &&
              ::posix_spawnattr_setsigmask(&attributes_, &noSignals) == 0 &&
              ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0) == 0 &&
              ::posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0) == 0 &&
              ::posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0) == 0 &&
              ::posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1) == 0;
    }

    ~DetachedSpawn()
    {
        if (actionsReady_)
            ::posix_spawn_file_actions_destroy(&actions_);
        if (attributesReady_)
            ::posix_spawnattr_destroy(&attributes_);
    }

    DetachedSpawn(const DetachedSpawn&) = delete;
    DetachedSpawn& operator=(const DetachedSpawn&) = delete;

    // Where the program starts; unset: the current directory.
    void startIn(const std::string& directory)
    {
        if (ok_ && !directory.empty())
            ok_ = ::posix_spawn_file_actions_addchdir_np(&actions_, directory.c_str()) == 0;
    }

    bool start(const std::string& program, const std::vector<std::string>& argv, char* const* environment = environ)
    {
        if (!ok_ || program.empty())
            return false;
        std::vector<char*> pointers;
        pointers.reserve(argv.size() + 1);
        for (const std::string& argument : argv)
            pointers.push_back(const_cast<char*>(argument.c_str()));
        pointers.push_back(nullptr);
        const int error = ::posix_spawn(&child_, program.c_str(), &actions_, &attributes_, pointers.data(),
                                        environment);
        if (error != 0)
            errno = error;
        return error == 0;
    }

    pid_t child() const { return child_; }

private:
    posix_spawnattr_t attributes_ {};
    posix_spawn_file_actions_t actions_ {};
    bool attributesReady_ = false;
    bool actionsReady_ = false;
    bool ok_ = false;
    pid_t child_ = 0;
};

// This process's environment with the restart mark set, any earlier value
// of it left out.
std::vector<std::string> environmentWithRestartMark()
{
    const std::string prefix = std::string(restartedVariable) + "=";
    std::vector<std::string> variables;
    for (char** variable = environ; variable != nullptr && *variable != nullptr; ++variable) {
        if (std::string_view(*variable).substr(0, prefix.size()) != prefix)
            variables.emplace_back(*variable);
    }
    variables.push_back(prefix + "1");
    return variables;
}

}  // namespace

bool launchProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv;
    argv.reserve(arguments.size() + 1);
    argv.push_back(program);
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    DetachedSpawn spawn;
    return spawn.start(program, argv);
}

std::optional<ChildProcess> startWatchedProgram(const ProgramStart& start)
{
    std::vector<std::string> argv;
    argv.reserve(start.arguments.size() + 1);
    argv.push_back(start.program);
    argv.insert(argv.end(), start.arguments.begin(), start.arguments.end());
    std::vector<std::string> variables;
    std::vector<char*> environment;
    if (start.markRestarted) {
        variables = environmentWithRestartMark();
        for (std::string& variable : variables)
            environment.push_back(variable.data());
        environment.push_back(nullptr);
    }
    DetachedSpawn spawn;
    spawn.startIn(start.workingDirectory);
    if (!spawn.start(start.program, argv, start.markRestarted ? environment.data() : environ))
        return std::nullopt;
    // The pidfd is taken while the child cannot have been collected: it stays
    // this process's child until collected through the pidfd.
    // A pidfd is always close-on-exec.
    const long descriptor = ::syscall(SYS_pidfd_open, spawn.child(), 0);
    return ChildProcess(spawn.child(), descriptor);
}

bool launchCommandLine(const std::string& commandLine)
{
    const std::vector<std::string> tokens = splitCommandLine(commandLine);
    if (tokens.empty())
        return false;
    DetachedSpawn spawn;
    return spawn.start(tokens.front(), tokens);
}

bool launchProgramWithVariable(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& name, const std::string& value)
{
    std::vector<std::string> argv;
    argv.reserve(arguments.size() + 1);
    argv.push_back(program);
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const std::string prefix = name + "=";
    std::vector<std::string> variables;
    for (char** variable = environ; variable != nullptr && *variable != nullptr; ++variable) {
        if (std::string_view(*variable).substr(0, prefix.size()) != prefix)
            variables.emplace_back(*variable);
    }
    variables.push_back(prefix + value);
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    DetachedSpawn spawn;
    return spawn.start(program, argv, environment.data());
}

}  // namespace common

#include "common/Launch.h"

#include "common/CommandLine.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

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
        // The flags switch on the other attributes: without SETSIGDEF and SETSIGMASK the two
        // signal sets would be ignored. File actions run in the child in the order added, and
        // closing starts at descriptor 3, above the three just opened.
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

    bool start(const std::string& program, const std::vector<std::string>& argv)
    {
        if (!ok_ || program.empty())
            return false;
        std::vector<char*> pointers;
        pointers.reserve(argv.size() + 1);
        for (const std::string& argument : argv)
            pointers.push_back(const_cast<char*>(argument.c_str()));
        pointers.push_back(nullptr);
        pid_t child = 0;
        const int error = ::posix_spawn(&child, program.c_str(), &actions_, &attributes_, pointers.data(), environ);
        if (error != 0)
            errno = error;
        return error == 0;
    }

private:
    posix_spawnattr_t attributes_ {};
    posix_spawn_file_actions_t actions_ {};
    bool attributesReady_ = false;
    bool actionsReady_ = false;
    bool ok_ = false;
};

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

bool launchCommandLine(const std::string& commandLine)
{
    // The first token serves as both the program and argv[0]; a line without tokens starts
    // nothing.
    const std::vector<std::string> tokens = splitCommandLine(commandLine);
    if (tokens.empty())
        return false;
    DetachedSpawn spawn;
    return spawn.start(tokens.front(), tokens);
}

}  // namespace common

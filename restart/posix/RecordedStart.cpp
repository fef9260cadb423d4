#include "restart/RecordedStart.h"

#include "restart/handover/RestartedMark.h"
#include "restart/search/StartPath.h"

#include "common/paths/OwnPath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace boomerun {

namespace {

// Made on first use: the C library may run recordStart before this file's
// own globals are constructed, which would then wipe what it recorded.
RecordedStart& recorded()
{
    static RecordedStart start;
    return start;
}

std::string environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string currentDirectory()
{
    std::vector<char> buffer(256);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

bool isRegularFile(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Run by the C library before main with main's arguments, as glibc does for
// every function in .init_array. Linked in with the code that reads it.
void recordStart(int argc, char** argv, char** /*environment*/)
{
    try {
        struct stat running {};
        const bool runningKnown = ::stat("/proc/self/exe", &running) == 0;
        const auto leadsToRunningFile = [&](const std::string& path) {
            struct stat info {};
            return runningKnown && ::stat(path.c_str(), &info) == 0 && info.st_dev == running.st_dev &&
                   info.st_ino == running.st_ino;
        };
        const std::string runningFile = common::ownExecutablePath();
        const std::string startDirectory = currentDirectory();
        recorded().programPath = startedProgramPath(argc > 0 && argv != nullptr && argv[0] != nullptr ? argv[0] : "",
                                                  startDirectory, environmentValue("PATH"), runningFile,
                                                  leadsToRunningFile);
        recorded().workingDirectory = startDirectory;
        for (int index = 1; argv != nullptr && index < argc && argv[index] != nullptr; ++index)
            recorded().arguments.emplace_back(argv[index]);
        recorded().restarted = environmentValue(common::restartedVariable) == restartedValue;
        // Every program an AppImage starts inherits its variables; only one
        // that runs from the image's own mount is that image.
        const std::string appImage = environmentValue("APPIMAGE");
        if (runsFromAppImage(runningFile, environmentValue("APPDIR")) && isRegularFile(appImage))
            recorded().appImage = appImage;
    } catch (...) {
        // Out of memory this early: nothing recorded, and a restart of this
        // program is refused later with its own status.
        recorded() = RecordedStart{};
    }
}

[[gnu::section(".init_array"), gnu::used]] void (*recordStartEntry)(int, char**, char**) = &recordStart;

}  // namespace

const RecordedStart& recordedStart()
{
    return recorded();
}

}  // namespace boomerun

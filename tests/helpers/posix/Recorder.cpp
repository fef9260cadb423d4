// A stand-in for "the program to call back": it records how it was started in
// a file beside itself (its own path plus ".record"), one block per start, so
// that tests can check what a launch really did. A launched program receives
// no arguments, so everything it needs is found from its own path.
//
// It writes its whole environment down too. With RECORDER_WATCH_PID set to a
// process id it notes that process's state as it starts ("Z" for ended and
// not yet collected, "gone" when there is none), which shows whether that
// process was still running. With RECORDER_EXIT_STATUS set it ends with that
// status, as a program that fails at once does.
//
// With RECORDER_OUTLIVE set to a process id it also waits (at most ten
// seconds) until that process is no longer its parent and then notes its new
// parent, which shows that it outlived the process that started it.

#include "common/process/ProcessParameters.h"

#include <dirent.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

long long clockNanoseconds(clockid_t clock)
{
    timespec now {};
    ::clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::string readLink(const std::string& path)
{
    std::vector<char> buffer(4096);
    const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
    return length < 0 ? std::string() : std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::string statusField(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) == 0) {
            const std::size_t value = line.find_first_not_of(" \t", name.size() + 1);
            return value == std::string::npos ? std::string() : line.substr(value);
        }
    }
    return {};
}

std::string openDescriptors()
{
    std::string list;
    DIR* dir = ::opendir("/proc/self/fd");
    if (dir == nullptr)
        return list;
    const int own = ::dirfd(dir);
    std::vector<int> descriptors;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const int fd = std::atoi(entry->d_name);
        if (fd != own)
            descriptors.push_back(fd);
    }
    ::closedir(dir);
    for (const int fd : descriptors)
        list += "fd " + std::to_string(fd) + "=" + escaped(readLink("/proc/self/fd/" + std::to_string(fd))) + "\n";
    return list;
}

// The state letter of /proc/<pid>/stat, or "gone".
std::string processState(const std::string& pid)
{
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos || nameEnd + 2 >= text.size())
        return "gone";
    return text.substr(nameEnd + 2, 1);
}

void append(const std::string& file, const std::string& text)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    // One write per block keeps blocks from concurrent starts apart.
    const ssize_t written = ::write(fd, text.data(), text.size());
    static_cast<void>(written);
    ::close(fd);
}

}  // namespace

int main(int argc, char** argv)
{
    const long long monotonic = clockNanoseconds(CLOCK_MONOTONIC);
    const long long realtime = clockNanoseconds(CLOCK_REALTIME);
    const pid_t parent = ::getppid();
    const char* outlive = std::getenv("RECORDER_OUTLIVE");
    const char* watched = std::getenv("RECORDER_WATCH_PID");
    const std::string watchedState = watched != nullptr ? processState(watched) : std::string();

    std::string block = "start\n";
    block += "monotonic_ns " + std::to_string(monotonic) + "\n";
    block += "realtime_ns " + std::to_string(realtime) + "\n";
    block += "pid " + std::to_string(::getpid()) + "\n";
    block += "ppid " + std::to_string(parent) + "\n";
    block += "sid " + std::to_string(::getsid(0)) + "\n";
    block += "cwd " + escaped(readLink("/proc/self/cwd")) + "\n";
    for (int index = 0; index < argc; ++index)
        block += "arg " + escaped(argv[index]) + "\n";
    for (const std::string& parameter : common::processParameters(argc, argv))
        block += "param " + escaped(parameter) + "\n";
    block += openDescriptors();
    block += "sigblk " + statusField("SigBlk") + "\n";
    block += "sigign " + statusField("SigIgn") + "\n";
    for (char** variable = environ; *variable != nullptr; ++variable)
        block += "env " + escaped(*variable) + "\n";
    if (watched != nullptr)
        block += "watched " + watchedState + "\n";
    block += "end\n";

    const std::string recordFile = readLink("/proc/self/exe") + ".record";
    append(recordFile, block);

    if (outlive != nullptr) {
        const pid_t starter = static_cast<pid_t>(std::atol(outlive));
        const long long deadline = clockNanoseconds(CLOCK_MONOTONIC) + 10'000'000'000LL;
        while (::getppid() == starter && clockNanoseconds(CLOCK_MONOTONIC) < deadline)
            ::usleep(2000);
        append(recordFile, "orphaned ppid " + std::to_string(::getppid()) + "\n");
    }
    const char* exitStatus = std::getenv("RECORDER_EXIT_STATUS");
    return exitStatus != nullptr ? std::atoi(exitStatus) : 0;
}

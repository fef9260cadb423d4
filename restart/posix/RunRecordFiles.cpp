#include "restart/RunRecordFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace boomerun {

namespace {

constexpr std::size_t longestRecordText = 4 * 1024 * 1024;

// $XDG_STATE_HOME/boomerun, or ~/.local/state/boomerun when that is unset or
// not absolute; empty when neither is known.
std::string recordDirectory()
{
    const char* stateHome = std::getenv("XDG_STATE_HOME");
    if (stateHome != nullptr && stateHome[0] == '/')
        return std::string(stateHome) + "/boomerun";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.local/state/boomerun";
    return {};
}

std::string readRecordFile(const std::string& path)
{
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a pipe. The type and
    // owner are then checked on the open descriptor, so they hold for the very file that is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return {};
    std::string text;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) {
        char buffer[65536];
        while (text.size() < longestRecordText) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    return text;
}

}  // namespace

std::vector<std::string> readRunRecord()
{
    const std::string directory = recordDirectory();
    if (directory.empty())
        return {};
    return {readRecordFile(directory + "/runs.jsonl.1"), readRecordFile(directory + "/runs.jsonl")};
}

}  // namespace boomerun

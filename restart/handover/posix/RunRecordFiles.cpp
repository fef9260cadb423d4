/*
 * Opens a record file and reads it only after the open descriptor itself has passed the checks, so
 * the file checked is the file read.
 */
#include "restart/handover/RunRecordFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace boomerun {

namespace {

constexpr std::size_t longestRecordText = 4 * 1024 * 1024;

}  // namespace

std::string readRecordFile(const std::string& path)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return {};
    std::string text;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) {
        char buffer[65536];
        // The bound is tested before each read, so the text can pass it by at most 65535 bytes.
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

}  // namespace boomerun

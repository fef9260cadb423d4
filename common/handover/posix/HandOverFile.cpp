/*
 * Takes the hand-over file's path from the environment, then checks, reads, unlinks and decodes
 * the file. The checks and the read use one open descriptor, so they concern the same file even if
 * the path changes meanwhile. A refusal up to the read leaves the file in place, while one after
 * the unlink concerns only what it held.
 */
#include "common/handover/HandOverFile.h"

#include "common/paths/PathSyntax.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace common {

namespace {

HandOverReading refused(std::string reason) { return {std::nullopt, std::move(reason)}; }

// The whole file, at most one byte beyond the bound, so an oversized one shows.
std::optional<std::string> readAll(int descriptor)
{
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        // A signal arrived before any byte was read, so trying again loses nothing.
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(count));
        // Ends the loop for a file that keeps growing after its size was checked.
        if (bytes.size() > handOverLargestFile)
            return bytes;
    }
}

}  // namespace

std::string takeHandOverPath()
{
    const char* value = std::getenv(handOverVariable);
    // Copied before the variable is removed, as the pointer from getenv need not stay valid after
    // that.
    std::string path = value != nullptr ? value : "";
    ::unsetenv(handOverVariable);
    return path;
}

HandOverReading readHandOverFile(const std::string& path)
{
    if (path.empty() || rootLength(path) == 0)
        return refused("its path is not absolute");
    // No link is followed, and a FIFO or a device cannot hold up the start.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0)
        return refused(errno == ELOOP ? "it is a symbolic link" : "it could not be opened");
    struct stat status {};
    HandOverReading reading;
    std::optional<std::string> bytes;
    // The first test to fail gives the reason, and the file is read only once all the others have
    // passed. Any group or other permission bit refuses it: mode 0640 leaves 040 under the mask,
    // 0600 leaves nothing.
    if (::fstat(descriptor, &status) != 0)
        reading = refused("it could not be examined");
    else if (!S_ISREG(status.st_mode))
        reading = refused("it is not a regular file");
    else if (status.st_uid != ::geteuid())
        reading = refused("it belongs to another user");
    else if ((status.st_mode & 077) != 0)
        reading = refused("others may read or change it");
    else if (status.st_nlink != 1)
        reading = refused("it has more than one link");
    else if (static_cast<unsigned long long>(status.st_size) > handOverLargestFile)
        reading = refused("it is too large");
    else if (!(bytes = readAll(descriptor)))
        reading = refused("it could not be read");
    ::close(descriptor);
    // Past this point bytes holds a value, because each failure above set a reason that is not
    // empty.
    if (!reading.refusal.empty())
        return reading;

    // Verified: it has served its purpose, whatever it holds.
    ::unlink(path.c_str());
    reading.handOver = decodeHandOver(*bytes);
    if (!reading.handOver)
        return refused("it is malformed");
    if (rootLength(reading.handOver->workingDirectory) == 0)
        return refused("its directory is not absolute");
    return reading;
}

}  // namespace common

/*
 * Chooses a directory, creates a fresh file in it, writes all the bytes and returns either the
 * path or a failure text. A file that could not be written whole or closed is unlinked before the
 * failure is returned.
 */
#include "restart/handover/HandOverFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace boomerun {

namespace {

// A directory only this user can enter, reached without a link at its end.
bool isPrivateDirectory(const std::string& path)
{
    // lstat looks at a link itself, so a link fails S_ISDIR. Any permission for group or others
    // refuses the directory: 0750 & 077 leaves 050.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()
        && (info.st_mode & 077) == 0;
}

// $XDG_RUNTIME_DIR/boomerun (made 0700) when the runtime directory is this
// user's; else /tmp, where exclusive creation under a fresh name still keeps
// the file this user's alone.
std::string handOverDirectory()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    if (runtime == nullptr || runtime[0] != '/' || ::stat(runtime, &info) != 0 || !S_ISDIR(info.st_mode)
        || info.st_uid != ::geteuid())
        return "/tmp";
    const std::string directory = std::string(runtime) + "/boomerun";
    // EEXIST is no failure yet: whatever already has the name is judged by isPrivateDirectory
    // next.
    if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
        return "/tmp";
    return isPrivateDirectory(directory) ? directory : "/tmp";
}

bool writeAll(int fd, const std::string& bytes)
{
    std::size_t written = 0;
    // write may take fewer bytes than asked, so each round goes on from what has been written; a
    // signal only repeats the round.
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace

HandOverFile writeHandOverFile(const std::string& bytes)
{
    const std::string directory = handOverDirectory();
    std::string pattern = directory + "/boomerun-handover-XXXXXX";
    // mkostemp replaces the X's in place, so it needs a writable, terminated buffer, which
    // afterwards holds the real name.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // Created exclusively, 0600.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return HandOverFile{"", std::string("it could not be made in ") + directory + ": " + std::strerror(errno)};
    const std::string path = name.data();
    const bool written = writeAll(fd, bytes);
    // Kept now because close and unlink may overwrite errno.
    const int writeError = errno;
    // close stands first so that it runs even after a failed write; its own failure counts too, as
    // a write error may show only there.
    if (::close(fd) != 0 || !written) {
        ::unlink(path.c_str());
        return HandOverFile{"", "it could not be written in " + directory + ": "
                                    + std::strerror(written ? errno : writeError)};
    }
    return HandOverFile{path, ""};
}

void removeHandOverFile(const std::string& path)
{
    ::unlink(path.c_str());
}

}  // namespace boomerun

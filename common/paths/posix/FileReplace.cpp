#include "common/paths/FileReplace.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <random>

namespace common {

namespace {

// A file descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Closes now, reporting what close says: a delayed write error shows there.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// A write past a file-size limit raises SIGXFSZ, which ends the process by
// default. While this lives the signal stays blocked on this thread, so the
// write fails with EFBIG instead; one raised meanwhile is taken off before the
// thread's mask is restored. The kernel sends it to the writing thread alone.
class FileSizeSignalHold {
public:
    FileSizeSignalHold()
    {
        sigset_t fileSize;
        ::sigemptyset(&fileSize);
        ::sigaddset(&fileSize, SIGXFSZ);
        ::pthread_sigmask(SIG_BLOCK, &fileSize, &previous_);
    }
    ~FileSizeSignalHold()
    {
        if (!::sigismember(&previous_, SIGXFSZ)) {
            sigset_t pending;
            ::sigpending(&pending);
            if (::sigismember(&pending, SIGXFSZ)) {
                sigset_t fileSize;
                ::sigemptyset(&fileSize);
                ::sigaddset(&fileSize, SIGXFSZ);
                const timespec now{};
                ::sigtimedwait(&fileSize, nullptr, &now);
            }
        }
        ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    FileSizeSignalHold(const FileSizeSignalHold&) = delete;
    FileSizeSignalHold& operator=(const FileSizeSignalHold&) = delete;

private:
    sigset_t previous_{};
};

bool writeAll(int fd, const std::string& content)
{
    const char* next = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// A name no one else uses in the directory, created there as an empty file
// that is ours alone; -1 when none could be made.
int createTemporary(int directory, const std::string& name, const mode_t mode, std::string& temporary)
{
    std::random_device entropy;
    std::mt19937_64 random(entropy());
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = "." + name + "." + std::to_string(random() % 1000000000000ULL) + ".tmp";
        const int fd = ::openat(directory, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

}  // namespace

bool replaceFile(const HeldDirectory& directory, const std::string& name, const std::string& content)
{
    if (!directory.held() || name.empty() || name.find('/') != std::string::npos
        || name.find('\0') != std::string::npos || name == "." || name == "..")
        return false;
    const int dir = directory.descriptor();

    // Permissions as a new file gets them, or as the file being replaced has them.
    mode_t mode = 0666;
    struct stat existing {};
    if (::fstatat(dir, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISREG(existing.st_mode)) {
            if (::faccessat(dir, name.c_str(), W_OK, AT_EACCESS) != 0)
                return false;
            mode = existing.st_mode & 0777;
        } else if (!S_ISLNK(existing.st_mode)) {
            return false;
        }
    } else if (errno != ENOENT) {
        return false;
    }

    std::string temporary;
    Descriptor file(createTemporary(dir, name, mode, temporary));
    if (file.get() < 0)
        return false;
    bool written;
    {
        const FileSizeSignalHold hold;
        written = writeAll(file.get(), content);
    }
    // The creation mode passed through the umask; a replaced file's own mode does not.
    if (written && S_ISREG(existing.st_mode))
        written = ::fchmod(file.get(), mode) == 0;
    written = written && ::fsync(file.get()) == 0;
    written = file.close() && written;
    // A directory by the name cannot be replaced by a file: the rename refuses it.
    if (!written || ::renameat(dir, temporary.c_str(), dir, name.c_str()) != 0) {
        ::unlinkat(dir, temporary.c_str(), 0);
        return false;
    }
    // The rename itself reaches the disk only with the directory. A file
    // system that cannot flush a directory says EINVAL: there is nothing to wait for.
    return ::fsync(dir) == 0 || errno == EINVAL;
}

}  // namespace common

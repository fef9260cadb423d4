#include "common/handover/RunRecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace common {

namespace {

// Opens the folder at the path, made for this user alone when missing, and
// refuses it when it is a link or another user's.
int openOwnFolder(int parent, const std::string& name)
{
    if (::mkdirat(parent, name.c_str(), 0700) != 0 && errno != EEXIST)
        return -1;
    const int folder = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return -1;
    struct stat status {};
    if (::fstat(folder, &status) != 0 || status.st_uid != ::geteuid()) {
        ::close(folder);
        return -1;
    }
    return folder;
}

// Walks down from the root, one name at a time, each folder this user's.
// The system's own folders above the home are taken as they are.
int openRecordFolder(const std::string& path, std::size_t ownFrom)
{
    int folder = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::size_t at = 0;
    while (folder >= 0 && at < path.size()) {
        const std::size_t begin = path.find_first_not_of('/', at);
        if (begin == std::string::npos)
            break;
        const std::size_t end = std::min(path.find('/', begin), path.size());
        const std::string name = path.substr(begin, end - begin);
        int next = -1;
        if (end <= ownFrom) {
            // A missing folder above (~/.local/state) is made, for this user alone.
            if (::mkdirat(folder, name.c_str(), 0700) != 0 && errno != EEXIST)
                next = -1;
            else
                next = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        } else {
            next = openOwnFolder(folder, name);
        }
        ::close(folder);
        folder = next;
        at = end;
    }
    return folder;
}

int openRecordFile(int folder)
{
    // O_NONBLOCK: a FIFO put in its place can neither hold up nor take the line.
    const int file = ::openat(folder, runRecordName,
                              O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
    if (file < 0)
        return -1;
    struct stat status {};
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) {
        ::close(file);
        return -1;
    }
    return file;
}

off_t sizeOf(int file)
{
    struct stat status {};
    return ::fstat(file, &status) == 0 ? status.st_size : 0;
}

}  // namespace

std::string runRecordFolder()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/')
        return std::string(state) + "/boomerun";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/')
        return {};
    return std::string(home) + "/.local/state/boomerun";
}

bool appendRunRecord(const std::string& line)
{
    const std::string folderPath = runRecordFolder();
    if (folderPath.empty() || line.size() > runRecordLargestFile)
        return false;
    // Only the record's own folder is made and checked: the ones above may
    // be shared (XDG_STATE_HOME may name any folder).
    const std::size_t ownFrom = folderPath.rfind('/');
    const int folder = openRecordFolder(folderPath, ownFrom);
    if (folder < 0)
        return false;
    int file = openRecordFile(folder);
    if (file >= 0 && static_cast<std::size_t>(sizeOf(file)) + line.size() > runRecordLargestFile) {
        ::close(file);
        file = -1;
        if (::renameat(folder, runRecordName, folder, olderRunRecordName) == 0)
            file = openRecordFile(folder);
    }
    ::close(folder);
    if (file < 0)
        return false;
    // One write: lines of runs ending together stay whole.
    const ssize_t written = ::write(file, line.data(), line.size());
    ::close(file);
    return written == static_cast<ssize_t>(line.size());
}

}  // namespace common

#include "desktop/files/DirectoryListing.h"

#include "common/paths/Wildcard.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace desktop {

const char* const programMask = "*";

namespace {

enum class EntryKind { Directory, RegularFile, Other, Vanished };

// The kind of the entry the name leads to, links followed.
EntryKind kindOf(int directoryFd, const dirent& entry)
{
    // d_type spares a system call where the file system fills it in; only links and unknown types
    // go on to fstatat.
    switch (entry.d_type) {
    case DT_DIR:
        return EntryKind::Directory;
    case DT_REG:
        return EntryKind::RegularFile;
    case DT_LNK:
    case DT_UNKNOWN:
        break;
    default:
        return EntryKind::Other;
    }
    struct stat info {};
    // A DT_LNK entry whose target is missing counts as Other, so a dangling link is still listed
    // under EveryFile.
    if (::fstatat(directoryFd, entry.d_name, &info, 0) != 0)
        return errno == ENOENT && entry.d_type == DT_UNKNOWN ? EntryKind::Vanished : EntryKind::Other;
    if (S_ISDIR(info.st_mode))
        return EntryKind::Directory;
    return S_ISREG(info.st_mode) ? EntryKind::RegularFile : EntryKind::Other;
}

bool isHidden(const char* name)
{
    return name[0] == '.';
}

bool mayExecute(int directoryFd, const char* name)
{
    // AT_EACCESS checks with the effective user and group, the ids that running the file would
    // use.
    return ::faccessat(directoryFd, name, X_OK, AT_EACCESS) == 0;
}

}  // namespace

DirectoryListing readDirectory(const std::string& path, FileSelection selection, const std::string& mask)
{
    DirectoryListing listing;
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        listing.error = errno;
        return listing;
    }
    // closedir closes the descriptor as well.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(fd), &::closedir);
    // A null dir never calls closedir, so the descriptor is closed by hand here. errno is saved
    // first because close may change it.
    if (!dir) {
        listing.error = errno;
        ::close(fd);
        return listing;
    }

    for (;;) {
        // readdir returns null both at the end and on failure; only errno, cleared before each
        // call, tells them apart.
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (entry == nullptr)
            break;
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const EntryKind kind = kindOf(fd, *entry);
        if (kind == EntryKind::Directory) {
            listing.subdirectories.emplace_back(name);
            continue;
        }
        if (selection == FileSelection::NoFiles || kind == EntryKind::Vanished || !common::wildcardMatch(mask, name))
            continue;
        const bool wanted = selection == FileSelection::EveryFile
            || (kind == EntryKind::RegularFile && !isHidden(entry->d_name) && mayExecute(fd, entry->d_name));
        if (wanted)
            listing.files.emplace_back(name);
    }
    if (errno != 0) {
        listing.error = errno;
        listing.subdirectories.clear();
        listing.files.clear();
        return listing;
    }

    std::sort(listing.subdirectories.begin(), listing.subdirectories.end(), lessForListing);
    std::sort(listing.files.begin(), listing.files.end(), lessForListing);
    return listing;
}

}  // namespace desktop

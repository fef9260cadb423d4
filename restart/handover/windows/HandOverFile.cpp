/*
 * Makes sure of the folder, tries up to 100 names until one can be created, writes the bytes in
 * one call and returns the path or a failure text. A file that was created but not written whole
 * is deleted again.
 */
#include "restart/handover/HandOverFile.h"

#include <windows.h>

#include <string>

namespace boomerun {

namespace {

// A directory there as itself, not reached through a link.
bool isPlainDirectory(const std::string& path)
{
    // For a link the attributes are those of the link itself, so a junction or symbolic link shows
    // the reparse flag and is refused.
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
        && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

bool madeDirectory(const std::string& path)
{
    // ERROR_ALREADY_EXISTS is also given when a plain file has the name, so the result still has
    // to pass isPlainDirectory.
    return (::CreateDirectoryA(path.c_str(), nullptr) != 0 || ::GetLastError() == ERROR_ALREADY_EXISTS)
        && isPlainDirectory(path);
}

// %LOCALAPPDATA%\Boomerun\handover, made when missing: this user's own place,
// which other users cannot read.
std::string handOverDirectory()
{
    char buffer[MAX_PATH];
    const DWORD length = ::GetEnvironmentVariableA("LOCALAPPDATA", buffer, MAX_PATH);
    // Zero means unset or empty; a value that does not fit gives the size it needs, which is at
    // least MAX_PATH.
    if (length == 0 || length >= MAX_PATH)
        return {};
    const std::string boomerun = std::string(buffer, length) + "\\Boomerun";
    const std::string handOver = boomerun + "\\handover";
    // The parent comes first because CreateDirectoryA makes only the last part of a path.
    return madeDirectory(boomerun) && madeDirectory(handOver) ? handOver : std::string();
}

std::string errorText(DWORD error)
{
    return "system error " + std::to_string(error);
}

}  // namespace

HandOverFile writeHandOverFile(const std::string& bytes)
{
    const std::string directory = handOverDirectory();
    if (directory.empty())
        return HandOverFile{"", "there is no folder of this user's for it (%LOCALAPPDATA%\\Boomerun\\handover)"};
    // A fresh name, created exclusively: a name taken is tried again.
    const unsigned long long firstName = ::GetTickCount64() ^ (static_cast<unsigned long long>(::GetCurrentProcessId()) << 24);
    // Each attempt moves on by 7919 within 24 bits, so the 100 names all differ: after fffff0
    // comes 001edf.
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        ::wsprintfA(name, "%06lx", static_cast<unsigned long>((firstName + attempt * 7919ULL) & 0xffffff));
        const std::string path = directory + "\\boomerun-handover-" + name;
        // A share mode of 0 keeps others from opening the file until it is closed.
        const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            // Only a taken name is worth another attempt; any other error ends the search at once.
            if (::GetLastError() == ERROR_FILE_EXISTS)
                continue;
            return HandOverFile{"", "it could not be made in " + directory + ": " + errorText(::GetLastError())};
        }
        DWORD written = 0;
        // The count is compared with the full size, so a size cut by the cast to 32 bits ends as a
        // failure.
        const bool whole = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0
            && written == bytes.size();
        // Read before CloseHandle and DeleteFileA, which may replace the error of the write.
        const DWORD error = ::GetLastError();
        // The handle is closed first in either case, since the file cannot be deleted by name
        // while it is open unshared.
        if (::CloseHandle(file) == 0 || !whole) {
            ::DeleteFileA(path.c_str());
            return HandOverFile{"", "it could not be written in " + directory + ": " + errorText(error)};
        }
        return HandOverFile{path, ""};
    }
    return HandOverFile{"", "no fresh name was free in " + directory};
}

void removeHandOverFile(const std::string& path)
{
    ::DeleteFileA(path.c_str());
}

}  // namespace boomerun

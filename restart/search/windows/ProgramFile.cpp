#include "restart/search/ProgramFile.h"

#include <windows.h>

#include <string>

namespace boomerun {

namespace {

bool usablePath(const std::string& path)
{
    return !path.empty() && path.find('\0') == std::string::npos;
}

// The volume and index that identify a file whatever path leads to it.
bool fileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION& information)
{
    if (!usablePath(path))
        return false;
    const HANDLE file = ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool known = ::GetFileInformationByHandle(file, &information) != 0;
    ::CloseHandle(file);
    return known;
}

}  // namespace

bool isPresentFile(const std::string& path)
{
    if (!usablePath(path))
        return false;
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool isExecutableFile(const std::string& path)
{
    // Windows has no execute permission to ask about; a program image is
    // what the system can start.
    DWORD binaryType = 0;
    return isPresentFile(path) && ::GetBinaryTypeA(path.c_str(), &binaryType) != 0;
}

bool isDirectory(const std::string& path)
{
    // The directory to start in travels as UTF-8.
    if (!usablePath(path))
        return false;
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()),
                                             nullptr, 0);
    if (length <= 0)
        return false;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()), &wide[0], length);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool isSameFile(const std::string& first, const std::string& second)
{
    BY_HANDLE_FILE_INFORMATION firstInformation {};
    BY_HANDLE_FILE_INFORMATION secondInformation {};
    return fileIdentity(first, firstInformation) && fileIdentity(second, secondInformation) &&
           firstInformation.dwVolumeSerialNumber == secondInformation.dwVolumeSerialNumber &&
           firstInformation.nFileIndexHigh == secondInformation.nFileIndexHigh &&
           firstInformation.nFileIndexLow == secondInformation.nFileIndexLow;
}

}  // namespace boomerun

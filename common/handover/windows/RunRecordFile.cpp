/*
 * Appends lines to the run record in the user's local application data. Each call finds the folder
 * afresh, makes it when needed, opens the file, moves a full one aside and writes the line. No
 * handle is kept between calls, and a failure at any step gives false.
 */
#include "common/handover/RunRecordFile.h"

#include <windows.h>

#include <cstdlib>

namespace common {

namespace {

// The folder, made when missing; refused when it is a link (a reparse point).
bool ownFolder(const std::string& path)
{
    // An existing name also passes here, even if it is a plain file, so the attributes are looked
    // at next. Only the last folder of the path is made.
    if (!::CreateDirectoryA(path.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

HANDLE openRecordFile(const std::string& path)
{
    // With append access alone, each write lands at the end of the file as it is then. Sharing
    // delete lets another run rename the file while this one has it open.
    HANDLE file = ::CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_ALWAYS, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return file;
    BY_HANDLE_FILE_INFORMATION information {};
    if (!::GetFileInformationByHandle(file, &information) ||
        (information.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0 ||
        ::GetFileType(file) != FILE_TYPE_DISK) {
        ::CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

unsigned long long sizeOf(HANDLE file)
{
    LARGE_INTEGER size {};
    return ::GetFileSizeEx(file, &size) ? static_cast<unsigned long long>(size.QuadPart) : 0;
}

}  // namespace

std::string runRecordFolder()
{
    const char* localAppData = std::getenv("LOCALAPPDATA");
    if (localAppData == nullptr || localAppData[0] == '\0')
        return {};
    return std::string(localAppData) + "\\Boomerun";
}

bool appendRunRecord(const std::string& line)
{
    const std::string folder = runRecordFolder();
    if (folder.empty() || line.size() > runRecordLargestFile || !ownFolder(folder))
        return false;
    const std::string path = folder + "\\" + runRecordName;
    HANDLE file = openRecordFile(path);
    // A line that fills the file exactly still fits: 1048500 bytes and a line of 76 stay, a line
    // of 77 starts a new file.
    if (file != INVALID_HANDLE_VALUE && sizeOf(file) + line.size() > runRecordLargestFile) {
        ::CloseHandle(file);
        // Stays invalid when the move fails, so the line is dropped and the full file does not
        // grow.
        file = INVALID_HANDLE_VALUE;
        if (::MoveFileExA(path.c_str(), (folder + "\\" + olderRunRecordName).c_str(), MOVEFILE_REPLACE_EXISTING))
            file = openRecordFile(path);
    }
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // The size fits a DWORD because longer lines were turned away above. A partial write counts as
    // a failure.
    const bool whole = ::WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
                       written == line.size();
    ::CloseHandle(file);
    return whole;
}

}  // namespace common

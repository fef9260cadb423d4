/*
 * Reads the current user's run record and returns the raw text of its two files, runs.jsonl.1
 * first; a file that cannot be opened yields empty text, not an error.
 */
#include "restart/RunRecordFiles.h"

#include <windows.h>

#include <string>

namespace boomerun {

namespace {

// Tested before each read of up to 65536 bytes, so a text can end up to 65535 bytes past this
// limit, cut wherever that read stops.
constexpr DWORD longestRecordText = 4 * 1024 * 1024;

// %LOCALAPPDATA%\Boomerun, this user's own; empty when it is not known.
std::wstring recordDirectory()
{
    wchar_t buffer[MAX_PATH];
    const DWORD length = ::GetEnvironmentVariableW(L"LOCALAPPDATA", buffer, MAX_PATH);
    // Zero means unset or failed; a buffer too small returns the size needed, which is at least
    // MAX_PATH.
    if (length == 0 || length >= MAX_PATH)
        return {};
    return std::wstring(buffer, length) + L"\\Boomerun";
}

std::string readRecordFile(const std::wstring& path)
{
    // A reparse point (a link) is opened as itself and then passed over.
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::string text;
    BY_HANDLE_FILE_INFORMATION information {};
    if (::GetFileInformationByHandle(file, &information) != 0
        && (information.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0) {
        char buffer[65536];
        DWORD got = 0;
        while (text.size() < longestRecordText && ::ReadFile(file, buffer, sizeof buffer, &got, nullptr) != 0
               && got > 0)
            text.append(buffer, got);
    }
    ::CloseHandle(file);
    return text;
}

}  // namespace

std::vector<std::string> readRunRecord()
{
    const std::wstring directory = recordDirectory();
    if (directory.empty())
        return {};
    // An unknown directory gives an empty vector, a missing file an empty string in its place.
    return {readRecordFile(directory + L"\\runs.jsonl.1"), readRecordFile(directory + L"\\runs.jsonl")};
}

}  // namespace boomerun

/*
 * Opens a record file, checks through the open handle that it is neither a link nor a directory,
 * and reads it in blocks. All sharing is allowed, so a writer can go on adding to the file or
 * rename it meanwhile.
 */
#include "restart/handover/RunRecordFiles.h"

#include <windows.h>

namespace boomerun {

namespace {

constexpr std::size_t longestRecordText = 4 * 1024 * 1024;

}  // namespace

std::string readRecordFile(const std::string& path)
{
    // A reparse point (a link) is opened as itself and then passed over.
    const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::string text;
    BY_HANDLE_FILE_INFORMATION information {};
    if (::GetFileInformationByHandle(file, &information) != 0
        && (information.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0) {
        char buffer[65536];
        DWORD got = 0;
        // Stops at the end of the file, on an error or at the bound; what was read until then is
        // still returned.
        while (text.size() < longestRecordText && ::ReadFile(file, buffer, sizeof buffer, &got, nullptr) != 0
               && got > 0)
            text.append(buffer, got);
    }
    ::CloseHandle(file);
    return text;
}

}  // namespace boomerun

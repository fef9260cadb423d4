/*
 * Takes the hand-over file's path from the environment, then checks, reads, deletes and decodes
 * the file. One handle serves for the checks, the read and the deletion, which is why it is opened
 * with DELETE access as well. It shares reading only, so nobody else can open the file for writing
 * or deleting while it is held. When the owner cannot be determined, the file's place in the
 * user's own hand-over folder decides instead.
 */
#include "common/handover/HandOverFile.h"

#include "common/paths/PathSyntax.h"

#include <windows.h>
#include <aclapi.h>

#include <cstdlib>
#include <vector>

namespace common {

namespace {

HandOverReading refused(std::string reason) { return {std::nullopt, std::move(reason)}; }

// Whether the file's owner is the user this process runs as; nothing when
// the owner cannot be read (Wine keeps no owners).
std::optional<bool> ownedByThisUser(HANDLE file)
{
    // The owner will point into the descriptor, so the descriptor is freed only after the
    // comparison, and the owner is never freed by itself.
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                          &descriptor) != ERROR_SUCCESS || owner == nullptr) {
        if (descriptor != nullptr)
            ::LocalFree(descriptor);
        return std::nullopt;
    }
    // Stays empty when the process token cannot be opened or read, which the caller treats like an
    // unreadable owner.
    std::optional<bool> answer;
    HANDLE token = nullptr;
    if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
        // The first call has no buffer and only reports the size needed, since a SID varies in
        // length. The SID compared below lies inside the buffer.
        DWORD size = 0;
        ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        std::vector<unsigned char> buffer(size);
        if (size != 0 && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size))
            answer = ::EqualSid(owner, reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid) != FALSE;
        ::CloseHandle(token);
    }
    ::LocalFree(descriptor);
    return answer;
}

// Whether the path lies directly in this user's own hand-over folder.
bool inOwnHandOverFolder(const std::string& path)
{
    const char* localAppData = std::getenv("LOCALAPPDATA");
    if (localAppData == nullptr || localAppData[0] == '\0')
        return false;
    // The closing backslash makes the prefix end at a whole name, so a folder called handover2
    // does not match.
    const std::string folder = std::string(localAppData) + "\\Boomerun\\handover\\";
    // The path must be longer than the folder, so that a name is left and the comparison stays
    // within the path. Letter case is ignored, as Windows file names usually do.
    if (path.size() <= folder.size() || ::CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, path.c_str(),
                                                        static_cast<int>(folder.size()), folder.c_str(),
                                                        static_cast<int>(folder.size())) != CSTR_EQUAL)
        return false;
    // A further separator would mean a subfolder or a step upwards, so handover\a passes and
    // handover\a\b does not.
    return path.find_first_of("\\/", folder.size()) == std::string::npos;
}

std::optional<std::string> readAll(HANDLE file, std::size_t size)
{
    std::string bytes(size, '\0');
    std::size_t done = 0;
    while (done < size) {
        DWORD count = 0;
        // A read may deliver less than was asked for, so each one continues where the last one
        // stopped.
        if (!::ReadFile(file, bytes.data() + done, static_cast<DWORD>(size - done), &count, nullptr))
            return std::nullopt;
        // Zero bytes means the end of the file came early; the resize below then drops the
        // unfilled rest.
        if (count == 0)
            break;
        done += count;
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace

std::string takeHandOverPath()
{
    char buffer[32768];
    const DWORD length = ::GetEnvironmentVariableA(handOverVariable, buffer, sizeof buffer);
    // The call returns 0 for a missing variable and the size needed for a value that does not fit,
    // so both give an empty path.
    std::string path = length > 0 && length < sizeof buffer ? std::string(buffer, length) : std::string();
    // Gone from both copies of the environment: the system's, which a started
    // program inherits, and the C runtime's.
    ::SetEnvironmentVariableA(handOverVariable, nullptr);
    ::_putenv_s(handOverVariable, "");
    return path;
}

HandOverReading readHandOverFile(const std::string& path)
{
    if (path.empty() || rootLength(path) == 0)
        return refused("its path is not absolute");
    // A reparse point (a link) is opened as itself, never followed.
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return refused("it could not be opened");
    BY_HANDLE_FILE_INFORMATION information {};
    HandOverReading reading;
    std::optional<std::string> bytes;
    if (!::GetFileInformationByHandle(file, &information)) {
        reading = refused("it could not be examined");
    } else if ((information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        reading = refused("it is a symbolic link");
    } else if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
               ::GetFileType(file) != FILE_TYPE_DISK) {
        reading = refused("it is not a regular file");
    } else if (const std::optional<bool> own = ownedByThisUser(file); own ? !*own : !inOwnHandOverFolder(path)) {
        // Reached when the owner is known to be someone else, or is unknown and the path lies
        // outside the user's own folder.
        reading = refused("it belongs to another user");
    } else if (information.nNumberOfLinks != 1) {
        // Deleting one name would leave the content reachable by the other.
        reading = refused("it has more than one link");
    } else if (information.nFileSizeHigh != 0 || information.nFileSizeLow > handOverLargestFile) {
        // The high half is tested too, since the low half alone would misjudge 4 GiB and more:
        // high 1 and low 10 is 4294967306 bytes.
        reading = refused("it is too large");
    } else if (!(bytes = readAll(file, information.nFileSizeLow))) {
        reading = refused("it could not be read");
    }
    // A refused file is closed without being deleted. Beyond this point bytes holds a value, as
    // each failure above set a reason.
    if (!reading.refusal.empty()) {
        ::CloseHandle(file);
        return reading;
    }
    // Verified: removed through the handle that was checked.
    FILE_DISPOSITION_INFO disposition {TRUE};
    ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
    ::CloseHandle(file);

    // Works on the bytes in memory, as the file's handle is already closed.
    reading.handOver = decodeHandOver(*bytes);
    if (!reading.handOver)
        return refused("it is malformed");
    if (rootLength(reading.handOver->workingDirectory) == 0)
        return refused("its directory is not absolute");
    return reading;
}

}  // namespace common

#include "platform/ErrorMessages.h"

#include <windows.h>

namespace platform {

std::string ioErrorMessage(int errorNumber)
{
    switch (errorNumber) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    // Not a directory, as ENOTDIR is elsewhere.
    case ERROR_DIRECTORY:
        return "File not found";
    case ERROR_ACCESS_DENIED:
        return "File access denied";
    default:
        return "I/O error " + std::to_string(errorNumber);
    }
}

}  // namespace platform

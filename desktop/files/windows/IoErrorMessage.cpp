#include "desktop/files/ErrorMessages.h"

#include <windows.h>

namespace desktop {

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

}  // namespace desktop

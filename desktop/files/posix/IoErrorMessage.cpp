/*
 * Turns errno values into messages, giving related errors one wording and putting other numbers
 * into the text, so 5 gives "I/O error 5".
 */
#include "desktop/files/ErrorMessages.h"

#include <cerrno>

namespace desktop {

std::string ioErrorMessage(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
        return "File not found";
    case EACCES:
    case EPERM:
        return "File access denied";
    default:
        return "I/O error " + std::to_string(errorNumber);
    }
}

}  // namespace desktop

/*
 * Appends a full stop by byte comparison: "denied" gains one, "denied." and "denied!" do not.
 */
#include "desktop/files/ErrorMessages.h"

namespace desktop {

std::string withFullStop(const std::string& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
        return message + ".";
    return message;
}

}  // namespace desktop

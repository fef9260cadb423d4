/*
 * Appends a full stop only when the last byte sorts above '.', so an ending such as '!' or ')'
 * stays as it is.
 */
#include "platform/ErrorMessages.h"

namespace platform {

std::string withFullStop(const std::string& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
        return message + ".";
    return message;
}

}  // namespace platform

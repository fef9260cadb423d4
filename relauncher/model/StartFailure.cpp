#include "relauncher/model/StartFailure.h"

namespace relauncher {

std::string startFailureLine(std::string_view program)
{
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    std::string line = "Boomerun: could not start \"";
    for (const char c : program) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            line += "\\x";
            line += hexDigits[byte >> 4];
            line += hexDigits[byte & 0x0F];
        } else {
            line += c;
        }
    }
    line += "\"\n";
    return line;
}

}  // namespace relauncher

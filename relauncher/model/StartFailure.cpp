/*
 * Builds the two diagnostic lines for standard error. Both public functions put the caller's text
 * between fixed words and pass it through the same byte-wise escaping helper. The returned line
 * already ends in its newline, so a caller writes it as it stands.
 */
#include "relauncher/model/StartFailure.h"

namespace relauncher {

namespace {

void appendEscaped(std::string& line, unsigned char byte)
{
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    line += "\\x";
    line += hexDigits[byte >> 4];
    line += hexDigits[byte & 0x0F];
}

// U+0080 to U+009F in UTF-8: 0xC2 followed by 0x80 to 0x9F. A terminal reads
// these as controls too (U+009B opens an escape sequence).
bool startsC1Control(std::string_view text, std::size_t at)
{
    // The size test comes before the read of the second byte, so a lone 0xC2 at the end of the
    // text is copied unescaped.
    return static_cast<unsigned char>(text[at]) == 0xC2 && at + 1 < text.size()
        && static_cast<unsigned char>(text[at + 1]) >= 0x80 && static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

void appendTerminalSafe(std::string& line, std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (startsC1Control(text, i)) {
            appendEscaped(line, byte);
            // The ++i consumes the second byte, so the loop does not meet it again: U+009B comes
            // out as \xC2\x9B.
            appendEscaped(line, static_cast<unsigned char>(text[++i]));
        } else if (byte < 0x20 || byte == 0x7F) {
            appendEscaped(line, byte);
        } else {
            line += text[i];
        }
    }
}

}  // namespace

std::string startFailureLine(std::string_view program)
{
    std::string line = "Boomerun: could not start \"";
    appendTerminalSafe(line, program);
    line += "\"\n";
    return line;
}

std::string handOverIgnoredLine(std::string_view reason)
{
    std::string line = "Boomerun: the hand-over was ignored: ";
    appendTerminalSafe(line, reason);
    line += ".\n";
    return line;
}

}  // namespace relauncher

/*
 * Turns arbitrary bytes into one quoted JSON string in a single pass from left to right. At each
 * position the loop either escapes one byte, copies one plain ASCII byte or copies a whole UTF-8
 * sequence. The length of that sequence is judged from the bytes still left, so a sequence cut off
 * by the end of the text counts as invalid.
 */
#include "common/handover/JsonText.h"

#include <cstddef>

namespace common {

namespace {

// The length of the well-formed UTF-8 sequence of two or more bytes that
// starts the text, or 0 when it does not start with one (overlong forms,
// surrogates and code points beyond U+10FFFF are not well formed).
std::size_t multiByteSequenceLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continuation = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    const unsigned char lead = byte(0);
    // C0 and C1 could only begin overlong forms, so two-byte leads start at C2.
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2))
            return 0;
        // The second byte alone settles both cases: E0 80 80 would be overlong, and ED A0 80 would
        // be the surrogate U+D800.
        if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F))
            return 0;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3))
            return 0;
        if ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F))
            return 0;
        return 4;
    }
    return 0;
}

void appendEscapedByte(std::string& out, unsigned char byte)
{
    static constexpr char hexDigits[] = "0123456789abcdef";
    out += "\\u00";
    out.push_back(hexDigits[byte >> 4]);
    out.push_back(hexDigits[byte & 0x0F]);
}

}  // namespace

std::string jsonString(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte == '"' || byte == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(byte));
            ++i;
        } else if (byte < 0x20 || byte == 0x7F) {
            appendEscapedByte(out, byte);
            ++i;
        } else if (byte < 0x80) {
            out.push_back(static_cast<char>(byte));
            ++i;
        } else if (const std::size_t length = multiByteSequenceLength(text.substr(i)); length != 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            appendEscapedByte(out, byte);
            ++i;
        }
    }
    out.push_back('"');
    return out;
}

}  // namespace common

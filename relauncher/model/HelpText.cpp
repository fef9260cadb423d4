/*
 * Converts line ends in one pass each way, between the help document's form and a field's.
 */
#include "relauncher/model/HelpText.h"

namespace relauncher {

std::string fieldTextOf(const std::string& documentText)
{
    std::string text;
    text.reserve(documentText.size());
    for (std::size_t i = 0; i < documentText.size(); ++i) {
        const char c = documentText[i];
        if (c != '\r') {
            text += c;
            continue;
        }
        text += '\n';
        // Skips the LF of a pair, so "a\r\nb" becomes "a\nb" without an empty line; the bound
        // covers a CR at the very end.
        if (i + 1 < documentText.size() && documentText[i + 1] == '\n')
            ++i;
    }
    return text;
}

std::string helpFileTextOf(const std::string& fieldText)
{
    std::string text;
    text.reserve(fieldText.size() + fieldText.size() / 16);
    for (const char c : fieldText) {
        if (c == '\n')
            text += '\r';
        text += c;
    }
    return text;
}

}  // namespace relauncher

/*
 * Decodes a raw name for display and swaps control characters for visible symbols.
 */
#include "desktop/files/DisplayName.h"

namespace desktop {

QString displayName(const std::string& rawName)
{
    QString text = QString::fromLocal8Bit(rawName.data(), static_cast<qsizetype>(rawName.size()));
    for (QChar& c : text) {
        // The symbols follow the codes' order from U+2400, so a newline (0x0A) becomes U+240A;
        // delete (0x7F) has its own at U+2421.
        if (c.unicode() < 0x20)
            c = QChar(0x2400 + c.unicode());
        else if (c.unicode() == 0x7f)
            c = QChar(0x2421);
    }
    return text;
}

}  // namespace desktop

/*
 * Converts between std::string and QString by length, so NUL bytes inside a text survive.
 */
#include "desktop/forms/Local8BitText.h"

namespace desktop {

QString fromLocal8(const std::string& text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toLocal8(const QString& text)
{
    return text.toLocal8Bit().toStdString();
}

}  // namespace desktop

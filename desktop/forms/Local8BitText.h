#pragma once

#include <QString>

#include <string>

namespace desktop {

// The logic keeps its texts as bytes in the system's 8-bit encoding (UTF-8 on
// Linux); the windows show them as QString. These convert at the window's edge.
QString fromLocal8(const std::string& text);
std::string toLocal8(const QString& text);

}  // namespace desktop

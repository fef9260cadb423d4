#pragma once

#include <string>

class QWidget;

namespace desktop {

// The box that reports a failure of a platform facility: a critical message
// box with the message (full stop rule applied), the application's display
// name as its title, the error icon and OK. Returns when the user closes it;
// the program goes on.
void showDefaultErrorBox(QWidget* parent, const std::string& message);

}  // namespace desktop

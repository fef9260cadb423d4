#pragma once

#include <string>

namespace desktop {

// The message the file functions give for a failed call's error number (errno;
// on Windows the system's error code): "File not found", "File access denied",
// or "I/O error N".
std::string ioErrorMessage(int errorNumber);

// The default error box's text: a full stop is appended when the code of the
// message's last character (as an unsigned byte) is greater than that of ".".
std::string withFullStop(const std::string& message);

}  // namespace desktop

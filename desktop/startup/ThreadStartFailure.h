#pragma once

#include <string>
#include <string_view>

namespace desktop {

// Qt cannot do without the threads it starts: without its display's event
// reader or its session-bus thread it waits for ever. A thread cannot be
// started where the limit on a user's processes (ulimit -u) or on the address
// space (ulimit -v) leaves no room, and Qt then only warns.

// Whether a message of Qt's says that a thread could not be started.
bool isThreadStartFailure(std::string_view qtMessage);

// The one line (ending in a newline) the program ends with then.
std::string threadStartFailureLine(const std::string& program, std::string_view qtMessage);

// The one line for memory that ran out while Qt opened the display: Qt's
// libraries, built without exceptions, cannot pass std::bad_alloc on.
std::string memoryShortAtStartLine(const std::string& program);

}  // namespace desktop

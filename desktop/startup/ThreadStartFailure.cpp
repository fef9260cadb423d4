/*
 * Recognises Qt's warning about a thread that could not start and words the lines the program ends
 * with when threads or memory run out. The message handler of the start calls isThreadStartFailure
 * first and hands the same text to threadStartFailureLine, which relies on that prefix being
 * there.
 */
#include "desktop/startup/ThreadStartFailure.h"

namespace desktop {

namespace {

// Qt's warning, followed by the system's reason in parentheses.
constexpr std::string_view threadStartWarning = "QThread::start: Thread creation error";

}  // namespace

bool isThreadStartFailure(std::string_view qtMessage)
{
    return qtMessage.substr(0, threadStartWarning.size()) == threadStartWarning;
}

std::string threadStartFailureLine(const std::string& program, std::string_view qtMessage)
{
    // A text shorter than the warning would make substr throw std::out_of_range.
    std::string reason(qtMessage.substr(threadStartWarning.size()));
    const std::size_t open = reason.find('(');
    const std::size_t close = reason.rfind(')');
    // First "(" to last ")", so parentheses inside the reason survive; without such a pair the
    // line gives no reason.
    reason = open != std::string::npos && close != std::string::npos && open < close
        ? ": " + reason.substr(open + 1, close - open - 1)
        : std::string();
    return program + ": could not start a thread" + reason
        + "; the limit on processes (ulimit -u) or on the address space (ulimit -v) leaves no room\n";
}

std::string memoryShortAtStartLine(const std::string& program)
{
    return program + ": ran out of memory while opening the display; the limit on the address space (ulimit -v) leaves no room\n";
}

}  // namespace desktop

/*
 * Checks that Qt's warning about a thread that could not be started is recognised by its text and
 * retold as one line under the program's name. Each case runs as a test of its own, giving a
 * message, the verdict and, for a failure, the exact line.
 */
#include "desktop/startup/ThreadStartFailure.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct MessageCase {
    const char* name;
    std::string qtMessage;
    bool threadStartFailure;
    std::string line;

    // GoogleTest finds this by argument-dependent lookup and shows the case's name instead of its
    // raw bytes.
    friend void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }
};

class ThreadStartMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ThreadStartMessage, IsToldInOneLineWithTheReason)
{
    const MessageCase& c = GetParam();
    EXPECT_EQ(desktop::isThreadStartFailure(c.qtMessage), c.threadStartFailure);
    // Other messages have no line to compare, so their cases leave it empty.
    if (c.threadStartFailure) {
        EXPECT_EQ(desktop::threadStartFailureLine("Boomerun", c.qtMessage), c.line);
    }
}

// Starts with the semicolon so that it can follow either a reason or, when Qt gives none, "could
// not start a thread" directly.
const std::string advice = "; the limit on processes (ulimit -u) or on the address space (ulimit -v) leaves no room\n";

// The reason is what stands in Qt's parentheses. The warning must begin the message: quoted after
// "Font warning: " it does not count. Case names become part of the test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Messages, ThreadStartMessage,
    ::testing::Values(
        MessageCase{"NoRoomForAProcess", "QThread::start: Thread creation error (Resource temporarily unavailable)",
                    true, "Boomerun: could not start a thread: Resource temporarily unavailable" + advice},
        MessageCase{"NoMemory", "QThread::start: Thread creation error (Cannot allocate memory)", true,
                    "Boomerun: could not start a thread: Cannot allocate memory" + advice},
        MessageCase{"NoReason", "QThread::start: Thread creation error", true,
                    "Boomerun: could not start a thread" + advice},
        MessageCase{"OtherThreadWarning", "QThread::setPriority: Cannot set priority, thread is not running", false, ""},
        MessageCase{"QuotedElsewhere", "Font warning: QThread::start: Thread creation error", false, ""},
        MessageCase{"Empty", "", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

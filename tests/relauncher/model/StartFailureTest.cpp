/*
 * Checks the two one-line messages Boomerun builds, one for a program that could not be started
 * and one for a hand-over that was ignored. Each parameterised test compares the whole line and
 * then checks that its first newline is its last byte. Control characters in the inserted text
 * must come out as \xNN, so a path or reason cannot break the line.
 */
#include "relauncher/model/StartFailure.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LineCase {
    // GoogleTest takes this as the end of the test's name, so it must be unique in its list and
    // hold only letters, digits or underscores.
    const char* name;
    std::string program;
    std::string line;
};

class StartFailureLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(StartFailureLineTest, NamesTheProgramOnOneLine)
{
    const LineCase& c = GetParam();
    const std::string line = relauncher::startFailureLine(c.program);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line, ended once";
}

// The two bytes C2 80 to C2 9F are the UTF-8 form of the C1 controls, and both bytes are escaped.
// C2 A0 lies just past that range and stays, as do C3 9B and a C2 with nothing after it. The
// literal is split after \x9b because the compiler would otherwise read the following 2 as another
// hex digit.
INSTANTIATE_TEST_SUITE_P(
    Paths, StartFailureLineTest,
    ::testing::Values(
        LineCase{"Plain", "/opt/tools/editor", "Boomerun: could not start \"/opt/tools/editor\"\n"},
        LineCase{"Spaces", "/home/ann/My Programs/report tool",
                 "Boomerun: could not start \"/home/ann/My Programs/report tool\"\n"},
        LineCase{"Newline", "/tmp/two\nlines", "Boomerun: could not start \"/tmp/two\\x0Alines\"\n"},
        LineCase{"CarriageReturnAndEscape", std::string("/tmp/a\r\x1b[2Jb"),
                 "Boomerun: could not start \"/tmp/a\\x0D\\x1B[2Jb\"\n"},
        LineCase{"Delete", "/tmp/a\x7f", "Boomerun: could not start \"/tmp/a\\x7F\"\n"},
        LineCase{"EightBitKept", "/tmp/caf\xc3\xa9", "Boomerun: could not start \"/tmp/caf\xc3\xa9\"\n"},
        LineCase{"C1ControlSequenceIntroducer", "/tmp/a\xc2\x9b" "2Jb",
                 "Boomerun: could not start \"/tmp/a\\xC2\\x9B2Jb\"\n"},
        LineCase{"C1ControlsAtBothEnds", "\xc2\x80/tmp/a\xc2\x9f",
                 "Boomerun: could not start \"\\xC2\\x80/tmp/a\\xC2\\x9F\"\n"},
        LineCase{"NextToC1Kept", "/tmp/\xc2\xa0\xc3\x9b\xc2", "Boomerun: could not start \"/tmp/\xc2\xa0\xc3\x9b\xc2\"\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct IgnoredCase {
    const char* name;
    std::string reason;
    std::string line;

    friend void PrintTo(const IgnoredCase& c, std::ostream* out) { *out << c.name; }
};

class HandOverIgnoredLineTest : public ::testing::TestWithParam<IgnoredCase> {};

TEST_P(HandOverIgnoredLineTest, TellsWhyOnOneLine)
{
    const std::string line = relauncher::handOverIgnoredLine(GetParam().reason);
    EXPECT_EQ(line, GetParam().line);
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line, ended once";
}

// The full stop after the reason belongs to the line, so reasons are passed without one.
INSTANTIATE_TEST_SUITE_P(
    Reasons, HandOverIgnoredLineTest,
    ::testing::Values(
        IgnoredCase{"Plain", "it is malformed", "Boomerun: the hand-over was ignored: it is malformed.\n"},
        IgnoredCase{"ControlsEscaped", "a\nb\x1b", "Boomerun: the hand-over was ignored: a\\x0Ab\\x1B.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

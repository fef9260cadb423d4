#include "relauncher/model/StartFailure.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LineCase {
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
        LineCase{"EightBitKept", "/tmp/caf\xc3\xa9", "Boomerun: could not start \"/tmp/caf\xc3\xa9\"\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

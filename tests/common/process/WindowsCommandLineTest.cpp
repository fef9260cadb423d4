/*
 * Compares the text built by quotedWindowsArgument and windowsCommandLine with hand-written
 * strings; no process is started. A table of arguments and their quoted forms feeds one
 * parameterised test, and a separate test covers a whole line.
 */
#include "common/process/WindowsCommandLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct QuoteCase {
    // Also becomes the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::string argument;
    std::string quoted;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would print the
// struct's raw bytes.
void PrintTo(const QuoteCase& c, std::ostream* out) { *out << c.name; }

class WindowsArgumentQuoting : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(WindowsArgumentQuoting, ReadsBackAsWritten)
{
    EXPECT_EQ(common::quotedWindowsArgument(GetParam().argument), GetParam().quoted);
}

// Read back by the C runtime's rule: 2n backslashes before a quote give n and
// the quote delimits, 2n+1 give n and a literal quote; elsewhere a backslash
// is itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsArgumentQuoting,
    ::testing::Values(QuoteCase {"Empty", "", R"("")"},
                      QuoteCase {"Plain", "abc", R"("abc")"},
                      QuoteCase {"Spaces", "a b  c", R"("a b  c")"},
                      QuoteCase {"Quote", R"(say "hi")", R"("say \"hi\"")"},
                      QuoteCase {"BackslashInside", R"(C:\dir\file)", R"("C:\dir\file")"},
                      QuoteCase {"TrailingBackslash", R"(C:\dir\)", R"("C:\dir\\")"},
                      QuoteCase {"TwoTrailingBackslashes", R"(a\\)", R"("a\\\\")"},
                      QuoteCase {"BackslashBeforeQuote", R"(a\"b)", R"("a\\\"b")"},
                      QuoteCase {"TwoBackslashesBeforeQuote", R"(a\\"b)", R"("a\\\\\"b")"},
                      QuoteCase {"OnlyAQuote", R"(")", R"("\"")"},
                      QuoteCase {"Tab", "a\tb", "\"a\tb\""},
                      QuoteCase {"EightBit", "caf\xe9", "\"caf\xe9\""}),
    [](const ::testing::TestParamInfo<QuoteCase>& info) { return std::string(info.param.name); });

TEST(WindowsCommandLine, ProgramInPlainQuotesThenEachArgument)
{
    // The empty argument is written as "" to keep its place; left out, the next argument would
    // move up by one.
    EXPECT_EQ(common::windowsCommandLine(R"(C:\Apps\My App\app.exe)", {"one", "", R"(two "words")"}),
              R"("C:\Apps\My App\app.exe" "one" "" "two \"words\"")");
    EXPECT_EQ(common::windowsCommandLine(R"(C:\app.exe)", {}), R"("C:\app.exe")");
}

}  // namespace

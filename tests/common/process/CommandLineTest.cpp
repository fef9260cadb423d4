#include "common/process/CommandLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Tokens = std::vector<std::string>;

struct SplitCase {
    const char* name;
    std::string line;
    Tokens tokens;
};

// Shown in test names and failures instead of the raw bytes of the case.
void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class SplitRule : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitRule, GivesTheTokens)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(common::splitCommandLine(c.line), c.tokens);
    EXPECT_EQ(common::commandLineParameterCount(c.line), c.tokens.empty() ? 0 : c.tokens.size() - 1);
    for (std::size_t n = 0; n < c.tokens.size(); ++n)
        EXPECT_EQ(common::commandLineToken(c.line, n), c.tokens[n]) << "token " << n;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitRule,
    ::testing::Values(
        SplitCase{"Empty", "", {}},
        SplitCase{"OnlySeparators", " \t\r\n\x01\x1f ", {}},
        SplitCase{"PlainWords", "prog one two three", {"prog", "one", "two", "three"}},
        SplitCase{"RunsOfSeparators", "  prog   one\t\ttwo  ", {"prog", "one", "two"}},
        SplitCase{"ControlCharactersSeparate", "prog\x01one\x1ftwo\x7fthree",
                  {"prog", "one", "two\x7fthree"}},
        SplitCase{"QuotedRunWithSpaces", "\"/opt/my tools/prog\" \"hello world\" 0 4",
                  {"/opt/my tools/prog", "hello world", "0", "4"}},
        SplitCase{"QuotesInsideAToken", "prog a\"b c\"d", {"prog", "ab cd"}},
        SplitCase{"UnterminatedQuoteRunsToTheEnd", "prog \"a b  c", {"prog", "a b  c"}},
        SplitCase{"EmptyPairAtTokenStartIsSkipped", "prog \"\" 1 4", {"prog", "1", "4"}},
        SplitCase{"SeveralEmptyPairsSkipped", "\"\"\"\" prog \"\"\"\"x", {"prog", "x"}},
        SplitCase{"EmptyPairInsideAToken", "prog a\"\"b", {"prog", "ab"}},
        SplitCase{"LoneQuoteAtTheEndIsNoToken", "prog a \"", {"prog", "a"}},
        SplitCase{"QuotedSpaceIsAToken", "prog \" \"", {"prog", " "}},
        SplitCase{"InnerQuotesOfAMessageDrop", "prog \"say \"hi\" now\" 1 4",
                  {"prog", "say hi now", "1", "4"}},
        SplitCase{"BackslashIsNoEscape", "prog \"a\\\" b\\", {"prog", "a\\", "b\\"}},
        SplitCase{"HighBytesAreOrdinary", "prog \xe9t\xe9 \xff\xa0x", {"prog", "\xe9t\xe9", "\xff\xa0x"}},
        SplitCase{"ZeroByteEndsTheLine", std::string("prog one\0two", 12), {"prog", "one"}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(SplitRule, ParametersBeyondTheLastReadAsEmpty)
{
    EXPECT_EQ(common::commandLineToken("prog one", 2), "");
    EXPECT_EQ(common::commandLineToken("prog one", 1000), "");
    EXPECT_EQ(common::commandLineToken("", 0), "");
}

TEST(SplitRule, EveryByteInEveryPositionGivesNonEmptyTokens)
{
    for (int byte = 1; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        for (const std::string& line : {std::string(1, c), std::string("a") + c + "b", std::string("\"") + c,
                                        std::string(3, c), std::string("x \"") + c + "\" y"}) {
            for (const std::string& token : common::splitCommandLine(line))
                EXPECT_FALSE(token.empty()) << "byte " << byte;
        }
    }
}

TEST(SplitRule, VeryLongLines)
{
    const std::string word(64 * 1024, 'w');
    EXPECT_EQ(common::splitCommandLine(word), Tokens{word});

    std::string manyTokens;
    for (int i = 0; i < 16 * 1024; ++i)
        manyTokens += "ab ";
    EXPECT_EQ(common::commandLineParameterCount(manyTokens), 16u * 1024 - 1);

    const std::string quotes(64 * 1024, '"');
    EXPECT_TRUE(common::splitCommandLine(quotes).empty());
}

}  // namespace

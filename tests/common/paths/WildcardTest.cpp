#include "common/paths/Wildcard.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct MatchCase {
    const char* pattern;
    const char* name;
    bool matches;
};

// Shown in test names and failures instead of the raw bytes of the case.
void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.pattern; }

class WildcardMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(WildcardMatch, Decides)
{
    const MatchCase& c = GetParam();
    EXPECT_EQ(common::wildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, WildcardMatch,
                         ::testing::Values(MatchCase{"abc", "abc", true}, MatchCase{"abc", "abd", false},
                                           MatchCase{"*", "", true}, MatchCase{"*", ".", true},
                                           MatchCase{"a*", "a", true}, MatchCase{"a*c", "abbbc", true},
                                           MatchCase{"a*c", "abbbd", false}, MatchCase{"?", "", false},
                                           MatchCase{"?", "x", true}, MatchCase{"??", "x", false},
                                           MatchCase{"*.bin", "tool.bin", true},
                                           MatchCase{"*.bin", "tool.bin.bak", false},
                                           MatchCase{"*a*a*a", "banan", false},
                                           MatchCase{"*a*a*a", "banana", true},
                                           MatchCase{"[x].txt", "[x].txt", true},
                                           MatchCase{"[x].txt", "x.txt", false},
                                           MatchCase{"A*", "abc", false}),
                         [](const ::testing::TestParamInfo<MatchCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST(WildcardMatch, LongPatternsStayFast)
{
    const std::string stars(10000, '*');
    const std::string name(10000, 'a');
    EXPECT_TRUE(common::wildcardMatch(stars, name));
    EXPECT_FALSE(common::wildcardMatch(stars + "b", name));
}

}  // namespace

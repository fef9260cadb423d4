#include "common/handover/JsonText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace std::string_literals;

namespace {

struct EscapeCase {
    const char* name;
    // A std::string so that the Nul row can carry its embedded zero byte.
    std::string text;
    std::string json;
};

void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.name; }

class JsonStringEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(JsonStringEscape, WritesTheText)
{
    EXPECT_EQ(common::jsonString(GetParam().text), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonStringEscape,
    ::testing::Values(
        EscapeCase {"Empty", "", R"("")"},
        EscapeCase {"Plain", "/usr/bin/app", R"("/usr/bin/app")"},
        EscapeCase {"Quote", "say \"hi\"", R"("say \"hi\"")"},
        EscapeCase {"Backslash", "C:\\Apps\\x.exe", R"("C:\\Apps\\x.exe")"},
        EscapeCase {"Controls", "a\nb\tc\rd", R"("a\u000ab\u0009c\u000dd")"},
        EscapeCase {"Nul", "a\0b"s, R"("a\u0000b")"},
        EscapeCase {"UnitSeparatorAndDel", "\x1f\x7f", R"("\u001f\u007f")"},
        EscapeCase {"SpaceAndTilde", " ~", R"(" ~")"},
        EscapeCase {"TwoByteUtf8", "caf\xc3\xa9", "\"caf\xc3\xa9\""},
        EscapeCase {"ThreeByteUtf8", "\xe2\x82\xac", "\"\xe2\x82\xac\""},
        EscapeCase {"FourByteUtf8", "\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},
        EscapeCase {"LoneLatin1Byte", "caf\xe9", R"("caf\u00e9")"},
        EscapeCase {"LoneContinuation", "\x80", R"("\u0080")"},
        EscapeCase {"TruncatedSequence", "\xe2\x82", R"("\u00e2\u0082")"},
        EscapeCase {"TruncatedThenAscii", "\xc3" "a", R"("\u00c3a")"},
        EscapeCase {"OverlongSlash", "\xc0\xaf", R"("\u00c0\u00af")"},
        EscapeCase {"OverlongThreeByte", "\xe0\x80\xaf", R"("\u00e0\u0080\u00af")"},
        EscapeCase {"Surrogate", "\xed\xa0\x80", R"("\u00ed\u00a0\u0080")"},
        EscapeCase {"BeyondUnicode", "\xf4\x90\x80\x80", R"("\u00f4\u0090\u0080\u0080")"},
        EscapeCase {"FfByte", "\xff", R"("\u00ff")"},
        EscapeCase {"ValidAfterInvalid", "\xff\xc3\xa9", "\"\\u00ff\xc3\xa9\""}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

}  // namespace
